// The notice dialog: its text and directing button come from the entry for the reason.
#include "shop_trading/notice_screens_handler.h"
#include "shop_panels_scene.h"
#include "tests/support/log_capture.h"

namespace shop_panels_test {
namespace {

// Shows the same notice in three situations and checks the dialog, its button, the label and the
// log after each call.
TEST_F(ShopPanels, TheNoticeShowsTheEntryForItsReason) {
    auto& notice = *NoticeScreensHandler::Instance;
    struct Case {
        const char* name;
        bool hasEntry, directing;
        bool dialog, button;
        const char* label;
    } cases[] = {
        {"with a directing button", true, true, true, true, "Get Coins"},
        {"without one", true, false, true, false, "Get Coins"},
        {"no entry for the reason", false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the dialog closed, the button shown and its label blank, so what
        // is seen afterwards comes from this call and not from the case before.
        notice.closeDialog();
        at("Notice/Dialog/Go").setActive(true);
        at("Notice/Dialog/Go/Label").getComponent<Text>()->text = "";
        // The case without an entry has to stay last, because it empties the list whose first
        // entry the others change.
        if (c.hasEntry)
            notice.noticeDetails[0].isDirectingBtn = c.directing;
        else
            notice.noticeDetails.clear();
        LogCapture log;
        notice.showNoticeDialog(int(Notice_Reason::Not_Sufficient_Cash));
        EXPECT_EQ(shown("Notice/Dialog"), c.dialog);
        // Without an entry the button is still active only because the reset left it so; the call
        // returns with the dialog untouched.
        EXPECT_EQ(shown("Notice/Dialog/Go"), c.button);
        if (c.dialog) {
            EXPECT_EQ(text("Notice/Dialog/Text"), "You need more coins");
        }
        // The label is filled in only for a directing button, so the second case expects it blank
        // although its row names one.
        EXPECT_EQ(text("Notice/Dialog/Go/Label"), c.directing ? c.label : "");
        EXPECT_EQ(log.has({"SHOP:", "Not_Sufficient_Cash"}), !c.hasEntry);
    }
}

}  // namespace
}  // namespace shop_panels_test
