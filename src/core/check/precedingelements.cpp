/*
 * Counts, for one libxml2 element, the elements of the same name that come before it in document
 * order, and notes whether any comment, CDATA, processing-instruction or DTD node does. of climbs
 * from the element, counting each ancestor and yielding the earlier sibling subtrees. A small ring
 * queue buffers those roots while sixteen cursors walk different subtrees in interleaved steps, so
 * their memory fetches overlap. nearStart instead walks from the top of the document within a node
 * budget. A single Counter holds the running result for both the climb and the cursors.
 */
#include "check/precedingelements.h"

#include <libxml/tree.h>

#include <array>

namespace {

class Counter
{
public:
    // The name pointer is kept, not copied, and is the element's own name.
    explicit Counter(const xmlChar *name) : m_name(name) {}

    void visit(xmlNodePtr node)
    {
        switch (node->type) {
        case XML_ELEMENT_NODE:
            // Equal pointers mean equal names with no string compare. Otherwise a first-byte check
            // rules out most names before xmlStrEqual runs; text and other node kinds count
            // nothing.
            if (node->name == m_name || (node->name[0] == m_name[0] && xmlStrEqual(node->name, m_name)))
                ++result.sameName;
            break;
        case XML_COMMENT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_PI_NODE:
        case XML_DTD_NODE:
            result.markupFree = false;
            break;
        default:
            break;
        }
    }

    PrecedingElements result;

private:
    const xmlChar *m_name;
};

// The subtrees before an element: the earlier siblings of the element and of
// each of its ancestors, nearest first. Ancestors, which precede the element
// too, are counted on the way up.
class PrecedingSubtrees
{
public:
    // Starting from element->prev leaves the element itself uncounted.
    PrecedingSubtrees(xmlNodePtr element, xmlNodePtr boundary, Counter &counter)
        : m_level(element), m_sibling(element->prev), m_boundary(boundary), m_counter(counter)
    {
    }

    // The next subtree root, or null when none is left.
    xmlNodePtr next()
    {
        while (!m_sibling) {
            xmlNodePtr parent = m_level->parent;
            // The climb stops at the document node or at the boundary. The boundary is neither
            // counted nor are its siblings walked, so only what lies inside it counts.
            if (!parent || parent->type != XML_ELEMENT_NODE || parent == m_boundary)
                return nullptr;
            // Each ancestor is counted once, as the climb passes it.
            m_counter.visit(parent);
            m_level = parent;
            m_sibling = parent->prev;
        }
        xmlNodePtr root = m_sibling;
        m_sibling = m_sibling->prev;
        // The next sibling is fetched early; the prefetch is only a hint and does not fault, so a
        // null pointer is fine.
        __builtin_prefetch(m_sibling);
        return root;
    }

private:
    xmlNodePtr m_level;
    xmlNodePtr m_sibling;
    xmlNodePtr m_boundary;
    Counter &m_counter;
};

// Walks one subtree in document order.
struct Cursor
{
    xmlNodePtr root = nullptr;
    xmlNodePtr node = nullptr;

    // Each new node is fetched a round ahead of its visit.
    void start(xmlNodePtr subtree)
    {
        root = subtree;
        node = subtree;
        __builtin_prefetch(node);
    }

    void advance()
    {
        xmlNodePtr n = node;
        // Only elements are descended into. After a leaf the walk climbs until a node has a next
        // sibling, and it ends on reaching the subtree root, so the root's own siblings are never
        // visited.
        if (n->type == XML_ELEMENT_NODE && n->children) {
            node = n->children;
        } else {
            while (n != root && !n->next)
                n = n->parent;
            node = (n == root) ? nullptr : n->next;
        }
        __builtin_prefetch(node);
    }
};

constexpr int kCursors = 16;
constexpr int kQueued = 64;

// Subtree roots found ahead of the cursors: walking a long sibling chain is
// itself a chain of cache misses, so it runs alongside the cursors.
class RootQueue
{
public:
    explicit RootQueue(PrecedingSubtrees &subtrees) : m_subtrees(subtrees) {}

    void produce()
    {
        // Adds at most one root per call, and none once the climb is exhausted or all 64 slots are
        // full.
        if (m_exhausted || m_count == kQueued)
            return;
        if (xmlNodePtr root = m_subtrees.next()) {
            m_roots[(m_first + m_count) % kQueued] = root;
            ++m_count;
        } else {
            m_exhausted = true;
        }
    }

    xmlNodePtr take()
    {
        // An empty queue pulls one root directly, so an idle cursor gets work without waiting for
        // the next round's produce.
        if (m_count == 0)
            produce();
        if (m_count == 0)
            return nullptr;
        xmlNodePtr root = m_roots[m_first];
        m_first = (m_first + 1) % kQueued;
        --m_count;
        return root;
    }

    bool done() const { return m_exhausted && m_count == 0; }

private:
    PrecedingSubtrees &m_subtrees;
    std::array<xmlNodePtr, kQueued> m_roots{};
    int m_first = 0;
    int m_count = 0;
    bool m_exhausted = false;
};

}

PrecedingElements PrecedingElements::of(xmlNodePtr element, xmlNodePtr withinAncestor)
{
    if (!element || element->type != XML_ELEMENT_NODE || !element->doc)
        return {};
    Counter counter(element->name);
    PrecedingSubtrees subtrees(element, withinAncestor, counter);
    RootQueue queue(subtrees);
    std::array<Cursor, kCursors> cursors;
    // Each round queues at most one root, then every cursor either starts a root if idle or steps
    // one node. The loop ends after a round in which the climb is exhausted and no cursor had a
    // node. Interleaving changes only the visit order, and the counts are sums, so the result
    // equals a single walk.
    bool busy = true;
    while (busy) {
        queue.produce();
        busy = !queue.done();
        for (Cursor &cursor : cursors) {
            if (!cursor.node) {
                xmlNodePtr root = queue.take();
                if (!root)
                    continue;
                cursor.start(root);
            }
            busy = true;
            counter.visit(cursor.node);
            cursor.advance();
        }
    }
    // valid tells a finished count, even one of zero, apart from the empty result given for a node
    // that is not an element in a document.
    counter.result.valid = true;
    return counter.result;
}

PrecedingElements PrecedingElements::nearStart(xmlNodePtr element, int maxNodes)
{
    if (!element || element->type != XML_ELEMENT_NODE || !element->doc)
        return {};
    Counter counter(element->name);
    Cursor cursor;
    // The document node serves as root, so the walk covers the whole document and passes the
    // element's ancestors, which count as they do in of.
    cursor.root = reinterpret_cast<xmlNodePtr>(element->doc);
    cursor.node = element->doc->children;
    // The result is invalid after maxNodes visits without reaching the element, and at once when
    // maxNodes is 0 or less.
    for (int visited = 0; cursor.node && visited < maxNodes; ++visited) {
        if (cursor.node == element) {
            counter.result.valid = true;
            return counter.result;
        }
        counter.visit(cursor.node);
        cursor.advance();
    }
    return {};
}
