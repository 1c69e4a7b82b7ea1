#include "xml/node_store.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "xml/unit_copy.h"

namespace vx::xml {
namespace {

constexpr size_t kFirstSlotBlock = 16;
constexpr size_t kLargestSlotBlock = 8192;
constexpr size_t kLargestByteBlock = 64 * 1024;

}  // namespace

// A node holds nothing of its own: the blocks go without a look at the nodes in them.
static_assert(std::is_trivially_destructible_v<Node>);

NodeStore::~NodeStore() {
    for (const SlotBlock& block : slotBlocks_) ::operator delete(block.slots);
    for (void* block : byteBlocks_) ::operator delete(block);
}

Node* NodeStore::NewNode(NodeType type, const std::wstring* name) {
    Slot* slot = freeSlots_;
    if (slot) {
        freeSlots_ = slot->nextFree;
    } else {
        if (slotBlocks_.empty() || slotBlocks_.back().used == slotBlocks_.back().capacity) {
            const size_t capacity =
                slotBlocks_.empty() ? kFirstSlotBlock : std::min(slotBlocks_.back().capacity * 2, kLargestSlotBlock);
            slotBlocks_.push_back({static_cast<Slot*>(::operator new(capacity * sizeof(Slot))), 0, capacity});
        }
        SlotBlock& block = slotBlocks_.back();
        slot = &block.slots[block.used++];
    }
    slot->live = true;
    return new (slot->storage) Node(this, type, name);
}

const std::wstring* NodeStore::Intern(std::wstring_view name) {
    // A document uses few names many times: most are found in the small
    // table of recent ones without hashing the whole name.
    const size_t recent = name.empty() ? 0 : (name.size() * 7 + name.front() + name.back() * 3) % kRecentNames;
    if (const std::wstring* hit = recentNames_[recent]; hit && SameUnits(*hit, name)) return hit;
    auto found = nameIndex_.find(name);
    const std::wstring* kept;
    if (found != nameIndex_.end()) {
        kept = found->second;
    } else {
        kept = &names_.emplace_front(name);
        nameIndex_.emplace(*kept, kept);
    }
    recentNames_[recent] = kept;
    return kept;
}

void* NodeStore::Bytes(size_t size) {
    size = (size + alignof(void*) - 1) & ~(alignof(void*) - 1);
    if (size > bytesLeft_) {
        if (size > kLargestByteBlock / 4) {
            // A large request gets a block of its own; the current one stays in use.
            void* block = ::operator new(size);
            byteBlocks_.push_back(block);
            return block;
        }
        const size_t blockSize = std::max(nextByteBlock_, size);
        nextByteBlock_ = std::min(nextByteBlock_ * 2, kLargestByteBlock);
        bytesAt_ = static_cast<char*>(::operator new(blockSize));
        byteBlocks_.push_back(bytesAt_);
        bytesLeft_ = blockSize;
    }
    void* at = bytesAt_;
    bytesAt_ += size;
    bytesLeft_ -= size;
    return at;
}

Node** NodeStore::NewChildArray(size_t capacity) { return static_cast<Node**>(Bytes(capacity * sizeof(Node*))); }

Attribute* NodeStore::NewAttributeArray(size_t capacity) {
    return static_cast<Attribute*>(Bytes(capacity * sizeof(Attribute)));
}

wchar_t* NodeStore::NewText(size_t length) { return static_cast<wchar_t*>(Bytes(length * sizeof(wchar_t))); }

std::wstring_view NodeStore::KeepText(std::wstring_view text) {
    if (text.empty()) return {};
    wchar_t* kept = NewText(text.size());
    CopyUnits(kept, text);
    return {kept, text.size()};
}

void NodeStore::Free(Node* node) {
    node->~Node();
    Slot* slot = reinterpret_cast<Slot*>(node);
    slot->live = false;
    slot->nextFree = freeSlots_;
    freeSlots_ = slot;
}

void NodeStore::DestroySubtree(Node* node) {
    std::vector<Node*> pending{node};
    while (!pending.empty()) {
        Node* next = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), next->children_, next->children_ + next->childCount_);
        Free(next);
    }
}

void NodeStore::ReleaseRoot(Node* root) {
    if (--roots_ == 0) {
        delete this;
        return;
    }
    DestroySubtree(root);
}

void NodeStore::Absorb(NodeStore* other) {
    for (SlotBlock& block : other->slotBlocks_) {
        for (size_t i = 0; i < block.used; ++i) {
            Slot& slot = block.slots[i];
            if (slot.live) {
                Node* node = slot.AsNode();
                node->store_ = this;
                // Names move to this store's own copies; the other store's go with it.
                if (HasName(node->type_))
                    node->name_ = Intern(*node->name_);
            } else {
                slot.nextFree = freeSlots_;
                freeSlots_ = &slot;
            }
        }
    }
    // New rooms are taken from the last block only: the other store's blocks
    // go before it, and their rooms never handed out stay unused.
    slotBlocks_.insert(slotBlocks_.empty() ? slotBlocks_.end() : slotBlocks_.end() - 1, other->slotBlocks_.begin(),
                       other->slotBlocks_.end());
    byteBlocks_.insert(byteBlocks_.end(), other->byteBlocks_.begin(), other->byteBlocks_.end());
    other->slotBlocks_.clear();
    other->byteBlocks_.clear();
    delete other;
}

}  // namespace vx::xml
