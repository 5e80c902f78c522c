// The rate-us counter and dialog on data/scenes/rate_us.json: the dialog is a template kept
// hidden under the canvas, its copies open beside it.
#include <climits>
#include <string_view>
#include <vector>

#include "app_flow/rate_dialog_button_handler.h"
#include "app_flow/rate_us_dialog.h"
#include "engine_interface/platform.h"
#include "engine_interface/prefs.h"
#include "tests/app_flow/menu_scene.h"
#include "tests/support/recording_opener.h"

namespace {

using AdsPackage::RateUsDialog;

class RateUs : public menu_test::MenuScene {
protected:
    void SetUp() override { load("rate_us"); }
    int count() { return engine::prefs::getInt("RateUsDialogCount"); }
    /// A button of the open dialog.
    bool pressOnDialog(const char* button) {
        auto* dialog = RateUsDialog::Instance->rateUsDialog.get();
        return dialog && dialog->find(button)->getComponent<engine::Button>()->press();
    }
    /// Open copies of the dialog (the hidden template aside).
    int dialogs() {
        int n = 0;
        for (auto* child : at("Canvas").children())
            n += child->name() == "Rate Dialog" && child->activeSelf() && !child->isRemoved();
        return n;
    }
    /// A result screen shows a win ('W') or a loss ('L'); each asked the dialog is closed with
    /// not now. Returns after which results the dialog opened, 1-based.
    std::vector<int> results(std::string_view sequence) {
        std::vector<int> opened;
        for (size_t i = 0; i < sequence.size(); ++i) {
            if (sequence[i] == 'W')
                RateUsDialog::Instance->addRateUsCount();
            else
                RateUsDialog::Instance->subtractRateUsCount();
            if (dialogs() == 0) continue;
            opened.push_back(int(i) + 1);
            frame();  // the copy starts
            EXPECT_TRUE(pressOnDialog("Not Now"));
            frame();  // and is gone
        }
        return opened;
    }
};

TEST_F(RateUs, TheDialogOpensOnTheSecondNetWin) {
    struct Case {
        const char* sequence;
        std::vector<int> opened;
        int countAfter;
    } cases[] = {
        {"W", {}, 1}, {"WW", {2}, 0}, {"LWWW", {4}, 0}, {"WLWWW", {4}, 1}, {"WWWW", {2, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        engine::prefs::setInt("RateUsDialogCount", 0);
        EXPECT_EQ(results(c.sequence), c.opened);
        EXPECT_EQ(count(), c.countAfter);
        EXPECT_EQ(dialogs(), 0);
    }
}

TEST_F(RateUs, RatingOpensTheStorePageAndAsksAgainOnlyAfterFourWins) {
    RecordingOpener opener;
    RateUsDialog::Instance->addRateUsCount();
    RateUsDialog::Instance->addRateUsCount();
    ASSERT_EQ(dialogs(), 1);
    EXPECT_EQ(RateUsDialog::Instance->rateUsDialog->parent(), &at("Canvas"));
    frame();
    EXPECT_TRUE(pressOnDialog("Rate"));
    EXPECT_EQ(count(), -2);
    frame();
    EXPECT_EQ(dialogs(), 1) << "the dialog stays after rating";
    EXPECT_EQ(opener.waitForCalls(1),
              (std::vector<std::vector<std::string>>{
                  {"market://details?id=" + engine::platform::applicationId()}}));
    EXPECT_TRUE(pressOnDialog("Not Now"));
    frame();
    EXPECT_EQ(results("WWW"), std::vector<int>{});
    EXPECT_EQ(results("W"), std::vector<int>{1});
}

TEST_F(RateUs, TheCounterSaturates) {
    engine::prefs::setInt("RateUsDialogCount", INT_MIN);
    RateUsDialog::Instance->subtractRateUsCount();
    EXPECT_EQ(count(), INT_MIN);
}

}  // namespace
