// Windows: the folder is not followed; the run lists it on each count as before.
#include "platform/followed_folder.h"

namespace dg::fs {

FollowedFolder::FollowedFolder(const std::string &folder, std::vector<std::string> masks)
    : m_folder(folder), m_masks(std::move(masks)) {}
FollowedFolder::~FollowedFolder() = default;
void FollowedFolder::update() {}
std::size_t FollowedFolder::waitingBytes() const { return 0; }
int FollowedFolder::count(const std::string &) const { return -1; }

} // namespace dg::fs
