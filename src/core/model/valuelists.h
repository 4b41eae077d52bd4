#pragma once

#include <QStringList>

// Texts of the index fields; a field holds the index into its list.
namespace ValueLists {
const QStringList &secrecy();          // vSec
const QStringList &completeness();     // vCompl
const QStringList &technolStageVer();  // vTechVer
const QStringList &technolOper();      // vTechOper
const QStringList &storageUnitKinds(); // TEdType::vType
const QStringList &noticeKinds();      // TIzvType: 0 notice, 1 quality remark
}
