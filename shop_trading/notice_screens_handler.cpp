/*
 * Shows one dialog for different reasons by copying the matching entry of noticeDetails into it:
 * the text, the button's label and whether the button is shown. Both showNoticeDialog() overloads
 * end in the same look-up, and closeDialog() hides the dialog while its contents stay until the
 * next notice.
 */
#include "shop_trading/notice_screens_handler.h"

#include "engine_interface/log.h"
#include "game_common/scene_objects.h"

void NoticeDetails::reflect(engine::Reflect<NoticeDetails>& r) {
    r.field<&NoticeDetails::noticeReason>("noticeReason")
        .field<&NoticeDetails::noticeText>("noticeText")
        .field<&NoticeDetails::isDirectingBtn>("isDirectingBtn")
        .field<&NoticeDetails::directingBtnText>("directingBtnText");
}

void NoticeScreensHandler::awake() {
    Instance = this;
}

const NoticeDetails* NoticeScreensHandler::getNoticeDetails(Notice_Reason noticeReason) const {
    for (const auto& details : noticeDetails)
        if (details.noticeReason == noticeReason) return &details;
    return nullptr;
}

void NoticeScreensHandler::showNoticeDialog(Notice_Reason noticeReason) {
    // Looked up before anything is touched, so a reason without an entry leaves the dialog as it
    // was, open or closed.
    const NoticeDetails* details = getNoticeDetails(noticeReason);
    if (!details) {
        engine::log::error("SHOP", "no notice details for reason {} on '{}'",
                           engine::enumName(noticeReason), object().path());
        return;
    }
    setActive(noticeScreenDialog, true);
    setText(noticeScreenText, details->noticeText);
    if (details->isDirectingBtn && directingFuncBtn)
        if (auto* label = directingFuncBtn->getComponentInChildren<engine::Text>(true))
            label->text = details->directingBtnText;
    setActive(directingFuncBtn, details->isDirectingBtn);
}

void NoticeScreensHandler::showNoticeDialog(int noticeReason) {
    // The number is not checked here: one that no entry holds ends in the logged error.
    showNoticeDialog(Notice_Reason(noticeReason));
}

void NoticeScreensHandler::closeDialog() {
    setActive(noticeScreenDialog, false);
}

// The cast picks the int overload, since the name alone fits two methods.
void NoticeScreensHandler::reflect(engine::Reflect<NoticeScreensHandler>& r) {
    using H = NoticeScreensHandler;
    r.field<&H::noticeScreenDialog>("noticeScreenDialog")
        .field<&H::directingFuncBtn>("directingFuncBtn")
        .field<&H::noticeScreenText>("noticeScreenText")
        .field<&H::noticeDetails>("noticeDetails")
        .op<static_cast<void (H::*)(int)>(&H::showNoticeDialog)>("showNoticeDialog")
        .op<&H::closeDialog>("closeDialog");
}
