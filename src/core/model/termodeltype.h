/*
 * Holds every field of one report description as plain values and nested lists. The defaulted
 * equality compares all members, so two descriptions are equal only when every field and every
 * list, in the same order, match.
 */
#pragma once

#include "model/dateentry.h"
#include "model/tedtype.h"
#include "model/tizvtype.h"
#include "model/torgtype.h"
#include "model/tpersontype.h"
#include "model/tsecttype.h"

#include <QDate>
#include <QList>
#include <QString>

// The whole report description. A null date means "no date".
struct TERModelType
{
    QString vInvNumber;
    QString vInvNumberT;
    DateEntry vInvNumDat;
    int vSec = 0;
    QString vRepTitle;
    QString vGeolFond;
    TOrgType vOrgIsp;
    TOrgType vPOrgIsp;
    TOrgType vOrgZ;
    QList<TOrgType> vOrgs;
    QList<TPersonType> vAutors;
    QString vGosRegNum;
    QString vLicNum;
    QString vMineral;
    QString vGeog;
    QString vYearBW;
    QString vYearEW;
    QString vYearCreateDoc;
    QString vPlaceCreateDoc;
    DateEntry vDatVKLN;
    DateEntry vDatPKLN;
    QString vInNumDoc;
    QString vProtZap;
    QString vTomSave;
    QString vTomsSave;
    QString vInvBook;
    bool vCatalog = false;
    QList<TEdType> vOEds;
    QList<TIzvType> vIzvs;
    QString vVid;
    bool vCalcZap = false;
    QString vMapSize;
    QString vNomLists;
    QString vMetRab;
    QString vFin;
    QString vCelNazn;
    QString vPolIsk;
    QString vPredmRaz;
    int vCompl = 0;
    int vTechVer = 4; // "Упорядоченная", what a new description shows
    QString vDirPath;
    int vDirSize = 0;
    int vTechOper = 0;
    QList<TSectType> vMainEls;
    QList<TSectType> vIlls;
    QList<TSectType> vTabls;

    // This comparison also covers members marked as not stored, such as each TEdType's vID, so
    // copies that differ only in row numbering compare unequal.
    bool operator==(const TERModelType &) const = default;
};
