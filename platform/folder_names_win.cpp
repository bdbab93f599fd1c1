// Windows: the folder is not followed; the run lists it on each count as before.
#include "platform/folder_names.h"

namespace dg::fs {

FolderNames::FolderNames(const std::string &folder) : m_folder(folder) {}
FolderNames::~FolderNames() = default;
void FolderNames::update() {}
int FolderNames::count(const std::string &) { return 0; }
void FolderNames::relist() {}
void FolderNames::add(const std::string &) {}
void FolderNames::remove(const std::string &) {}
void FolderNames::stop() {}

} // namespace dg::fs
