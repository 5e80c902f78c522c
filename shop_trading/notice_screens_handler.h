#pragma once
// A notice dialog whose text, and whether it offers a directing button, come from a table
// keyed by the reason for the notice.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

enum class Notice_Reason { Not_Sufficient_Cash = 0 };

template <>
inline const engine::EnumInfo& engine::enumOf<Notice_Reason>() {
    static const auto& e = engine::makeEnum("Notice_Reason", {{"Not_Sufficient_Cash", 0}});
    return e;
}

/// What the dialog shows for one reason.
struct NoticeDetails {
    static constexpr const char* kTypeName = "NoticeDetails";
    Notice_Reason noticeReason = Notice_Reason::Not_Sufficient_Cash;
    std::string noticeText;
    bool isDirectingBtn = false;  ///< Show the directing button, labelled directingBtnText.
    std::string directingBtnText;
    static void reflect(engine::Reflect<NoticeDetails>& r);
};

class NoticeScreensHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "NoticeScreensHandler";

    static inline engine::Ref<NoticeScreensHandler> Instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> noticeScreenDialog;
    engine::Ref<engine::Object> directingFuncBtn;  ///< Its label is a Text among its children.
    engine::Ref<engine::Text> noticeScreenText;
    std::vector<NoticeDetails> noticeDetails;

    /// Shows the dialog with the reason's details; without details it stays hidden (logged).
    void showNoticeDialog(Notice_Reason noticeReason);
    void showNoticeDialog(int noticeReason);  ///< For buttons: the reason's number.
    void closeDialog();
    /// The first entry for the reason, or nullptr.
    const NoticeDetails* getNoticeDetails(Notice_Reason noticeReason) const;

    void awake();
    static void reflect(engine::Reflect<NoticeScreensHandler>& r);
};
