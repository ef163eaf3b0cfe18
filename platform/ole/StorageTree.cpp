/*
 * Builds, searches and copies the in-memory tree of storages and streams. Each node's children
 * stay sorted by CompareNames, which Find and Insert rely on for their binary search. DeepCopy
 * shares stream bytes between trees, and UniqueData separates them again before a write.
 */
#include "ole/StorageTree.h"

#include <algorithm>
#include <chrono>

namespace svy::ole {

// Call this before changing bytes: if another node or holder shares the buffer, this node gets its
// own copy and the other keeps the old content.
ByteBuffer& StgNode::UniqueData() {
  if (!data) data = std::make_shared<ByteBuffer>();
  else if (data.use_count() > 1) data = std::make_shared<ByteBuffer>(*data);
  return *data;
}

std::shared_ptr<StgNode> StgNode::Find(const std::u16string& n) const {
  auto it = std::lower_bound(
      children.begin(), children.end(), n,
      [](const std::shared_ptr<StgNode>& c, const std::u16string& k) { return CompareNames(c->name, k) < 0; });
  if (it != children.end() && CompareNames((*it)->name, n) == 0) return *it;
  return nullptr;
}

// Duplicates are not rejected, so callers check with Find first. Changing a child's name in place
// would break the sort order; remove and reinsert it instead.
void StgNode::Insert(std::shared_ptr<StgNode> child) {
  auto it = std::lower_bound(
      children.begin(), children.end(), child->name,
      [](const std::shared_ptr<StgNode>& c, const std::u16string& k) { return CompareNames(c->name, k) < 0; });
  children.insert(it, std::move(child));
}

// Matches by identity, not name, and drops only the tree's reference; other holders keep the node
// alive.
bool StgNode::Remove(const StgNode* child) {
  for (auto it = children.begin(); it != children.end(); ++it)
    if (it->get() == child) {
      children.erase(it);
      return true;
    }
  return false;
}

std::shared_ptr<StgNode> NewStorageNode(std::u16string name) {
  auto n = std::make_shared<StgNode>();
  n->name = std::move(name);
  n->type = STGTY_STORAGE;
  n->ctime = n->mtime = CurrentFileTime();
  return n;
}

std::shared_ptr<StgNode> NewStreamNode(std::u16string name) {
  auto n = std::make_shared<StgNode>();
  n->name = std::move(name);
  n->type = STGTY_STREAM;
  n->data = std::make_shared<ByteBuffer>();
  return n;
}

std::shared_ptr<StgNode> DeepCopy(const StgNode& node) {
  auto n = std::make_shared<StgNode>();
  n->name = node.name;
  n->type = node.type;
  n->data = node.data;
  n->clsid = node.clsid;
  n->stateBits = node.stateBits;
  n->ctime = node.ctime;
  n->mtime = node.mtime;
  n->atime = node.atime;
  n->children.reserve(node.children.size());
  // Source children are already sorted, so appending keeps the order.
  for (const auto& c : node.children) n->children.push_back(DeepCopy(*c));
  return n;
}

void MarkReverted(StgNode& node) {
  node.reverted = true;
  for (auto& c : node.children) MarkReverted(*c);
}

// Compound files order names by length first and compare them upper-cased; the
// module's names are ASCII or Japanese, so folding a-z is all that is needed.
int CompareNames(const std::u16string& a, const std::u16string& b) {
  // Length decides first: "b" sorts before "AA", while "abc" equals "ABC".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = (char16_t)(x - 32);
    if (y >= u'a' && y <= u'z') y = (char16_t)(y - 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

FILETIME CurrentFileTime() {
  // 100-nanosecond ticks since 1601-01-01 (UTC)
  auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The constant is the 1601 to 1970 gap, 134774 days of 864000000000 ticks.
  uint64_t ticks = (uint64_t)(ns / 100) + 116444736000000000ull;
  return FILETIME{(DWORD)ticks, (DWORD)(ticks >> 32)};
}

}  // namespace svy::ole
