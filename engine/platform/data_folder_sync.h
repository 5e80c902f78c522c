#pragma once
// Making what was written in the data folder last, each platform its own way
// (data_folder_sync.cpp: on a disk, nothing more to do; browser/data_folder_sync.cpp: the browser's
// folder lives in memory and is copied to the page's IndexedDB).
namespace engine::platform {

/// Called after a write that must be kept (a frame's stored settings). Never waits: in the
/// browser the copy runs after the frame, and one asked for while another runs follows it.
void keepDataFolder();

}  // namespace engine::platform
