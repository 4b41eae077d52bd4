#pragma once

#include "office/odfgiveup.h"

// One level deeper into an ODF part's elements. Lists in lists and spans in spans go as
// deep as the file says: a hostile file would take the stack.
class OdfDepthGuard
{
public:
    static constexpr int MaxDepth = 200;

    explicit OdfDepthGuard(int &depth) : m_depth(depth)
    {
        if (++m_depth > MaxDepth)
            throw OdfGiveUp(QStringLiteral("вложенность глубже %1").arg(MaxDepth));
    }
    ~OdfDepthGuard() { --m_depth; }
    OdfDepthGuard(const OdfDepthGuard &) = delete;
    OdfDepthGuard &operator=(const OdfDepthGuard &) = delete;

private:
    int &m_depth;
};
