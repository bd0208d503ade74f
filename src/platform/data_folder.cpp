#include "platform/data_folder.h"

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void DataFolder::Set(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& DataFolder::Get() {
    return Folder();
}
