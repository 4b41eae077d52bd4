#pragma once

#include <QByteArray>
#include <QList>

// Writes small zip archives for tests: members stored or deflated, with correct sizes
// and checksums, so that a test can then damage exactly the byte it means.
class ZipBuilder
{
public:
    enum class Method { Stored, Deflated };

    void add(const QByteArray &name, const QByteArray &data, Method method = Method::Deflated);
    QByteArray bytes() const;

    // Offsets into bytes() of a member's local header and of its central directory entry.
    qint64 localHeaderOffset(int member) const;
    qint64 directoryEntryOffset(int member) const;

private:
    struct Member
    {
        QByteArray name;
        QByteArray data;
        QByteArray stored;
        Method method;
        quint32 crc;
    };
    QList<Member> m_members;
};
