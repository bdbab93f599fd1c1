// Windows: the folder is not followed; the run lists it on each count as before.
#include "platform/folder_names.h"

namespace dg::fs {

FolderNames::FolderNames(const std::string &folder, std::vector<std::string> masks)
    : m_folder(folder), m_masks(std::move(masks)) {}
FolderNames::~FolderNames() = default;
void FolderNames::update() {}
std::size_t FolderNames::waitingBytes() const { return 0; }
int FolderNames::count(const std::string &) const { return -1; }

} // namespace dg::fs
