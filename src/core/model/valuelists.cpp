/*
 * Holds the fixed texts that a description's index fields are shown with. A stored field holds a
 * position in one of these lists, so the order of the entries is part of the saved data. Each list
 * is a function-local static built on its first call and returned by reference, so all callers
 * share one copy that lives until the program ends.
 */
#include "model/valuelists.h"

namespace ValueLists {

const QStringList &secrecy()
{
    static const QStringList list{QStringLiteral("Общедоступ."), QStringLiteral("Комерч. тайна"),
                                  QStringLiteral("Гос. тайна")};
    return list;
}

const QStringList &completeness()
{
    static const QStringList list{
        QStringLiteral("Машиночитаемый упорядоченный"), QStringLiteral("Машиночитаемый гипертекстовый"),
        QStringLiteral("Сканированный упорядоченный"), QStringLiteral("Сканированный распознанный"),
        QStringLiteral("Сканированный гипертекстовый")};
    return list;
}

const QStringList &technolStageVer()
{
    // A stored stage is its position in this list, so 4 shows the fifth entry. Entries may be
    // appended, but inserting one shifts the meaning of every stored index after it.
    static const QStringList list{
        QStringLiteral("Исходная"), QStringLiteral("Скан-образы"), QStringLiteral("Распознанная"),
        QStringLiteral("Подготовленная к упорядочению"), QStringLiteral("Упорядоченная"),
        QStringLiteral("Редактированная"), QStringLiteral("Финализированная для загрузки"),
        QStringLiteral("Загруженная"), QStringLiteral("Реплицированная")};
    return list;
}

const QStringList &technolOper()
{
    // As in every list here, index 0 is the first text, so a field that was never set shows that
    // entry.
    static const QStringList list{QStringLiteral("Регистрация"), QStringLiteral("Проверка"),
                                  QStringLiteral("Упорядочение"), QStringLiteral("Загрузка")};
    return list;
}

const QStringList &storageUnitKinds()
{
    // "Еденица хранения" is spelled so on purpose: stored descriptions show it.
    static const QStringList list{
        QStringLiteral("Альбом"), QStringLiteral("Брошюра"), QStringLiteral("Карта"),
        QStringLiteral("Книга"), QStringLiteral("Папка"), QStringLiteral("Тетрадь"),
        QStringLiteral("Машинный носитель"), QStringLiteral("Еденица хранения")};
    return list;
}

const QStringList &noticeKinds()
{
    static const QStringList list{QStringLiteral("Извещение"), QStringLiteral("Замечание к качеству")};
    return list;
}

}
