#pragma once
// The memory behind one XML tree: nodes are carved from blocks the store owns,
// element names are kept once per store and shared by every node of that name,
// and child lists, values and attributes are carved from blocks too, so that a
// tree of many small texts costs a few large allocations. A whole tree goes in
// one step: the blocks are freed, with no walk from node to node. The room of
// a value replaced or of a subtree removed is given back with the whole store.
//
// A store counts the root handles (std::unique_ptr<Node>) into it; the last
// one released takes the store with it. A subtree removed from a tree that
// lives on is destroyed on its own and its node slots are reused.
#include <array>
#include <cstddef>
#include <forward_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/xml_node.h"

namespace vx::xml {

class NodeStore {
public:
    // A new store with no nodes and no root handle yet.
    static NodeStore* Create() { return new NodeStore; }

    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;

    Node* NewNode(NodeType type, const std::wstring* name);
    // The one copy of the name in this store.
    const std::wstring* Intern(std::wstring_view name);
    // Room for that many child pointers; never handed back before the store goes.
    Node** NewChildArray(size_t capacity);
    // Room for that many attributes; never handed back before the store goes.
    Attribute* NewAttributeArray(size_t capacity);
    // A copy of the text in the store's memory, kept until the store goes.
    std::wstring_view KeepText(std::wstring_view text);
    // Room for a text of that many characters, to be filled by the caller.
    wchar_t* NewText(size_t length);

    void AddRoot() { ++roots_; }
    // A root handle whose node has just become a child in this store's tree.
    void ForgetRoot() { --roots_; }
    size_t Roots() const { return roots_; }
    // One root handle fewer: the store goes with its last one, else the
    // root's subtree is destroyed alone.
    void ReleaseRoot(Node* root);
    // Destroys a node that is in no tree and everything below it.
    void DestroySubtree(Node* node);
    // Takes over every node and block of a store whose only root handle is
    // being moved into this store's tree; the other store is deleted.
    void Absorb(NodeStore* other);

private:
    // A node's room; a free one holds the link to the next free room.
    struct Slot {
        alignas(Node) unsigned char storage[sizeof(Node)];
        Slot* nextFree;
        bool live;
        Node* AsNode() { return reinterpret_cast<Node*>(storage); }
    };
    struct SlotBlock {
        Slot* slots;
        size_t used;
        size_t capacity;
    };

    NodeStore() = default;
    ~NodeStore();
    void Free(Node* node);
    void* Bytes(size_t size);

    size_t roots_ = 0;
    std::vector<SlotBlock> slotBlocks_;
    Slot* freeSlots_ = nullptr;
    std::vector<void*> byteBlocks_;
    char* bytesAt_ = nullptr;
    size_t bytesLeft_ = 0;
    size_t nextByteBlock_ = 256;
    static constexpr size_t kRecentNames = 64;
    std::array<const std::wstring*, kRecentNames> recentNames_{};
    std::forward_list<std::wstring> names_;
    std::unordered_map<std::wstring_view, const std::wstring*> nameIndex_;
};

}  // namespace vx::xml
