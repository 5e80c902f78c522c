// In the browser the assets are packed into the page and never change under it: nothing to watch.
#include "engine/authoring/file_watch.h"

namespace engine {

FileWatch::FileWatch(const std::string& folder, const std::vector<std::string>&)
    : problem_("the page's packed assets in '" + folder + "' do not change while it runs") {}

FileWatch::~FileWatch() = default;

const std::vector<std::string>& FileWatch::changed() {
    return changed_;
}

}  // namespace engine
