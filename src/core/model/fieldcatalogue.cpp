/*
 * Builds, once, the table of description fields that the writer, the error statement and the main
 * window all read, in the order of the file. Each entry is a DescriptionField written with
 * designated initializers, so every member not named keeps its default from the struct: a text,
 * optional, never checked, with no editor access. requiredText and optionalText cover the two
 * common text shapes; the other entries spell out the kind, presence, check or access where these
 * differ.
 */
#include "model/fieldcatalogue.h"

namespace {

using K = FieldKind;
using P = FieldPresence;
using C = StatementCheck;
using A = EditorAccess;
using M = TERModelType;

// A required text whose caption is the same for the writer and the statement.
DescriptionField requiredText(const char *element, QString M::*member, const QString &caption, const char *editor)
{
    // Designated initializers must follow the member order of DescriptionField, so the names here
    // keep that order; the caption goes to both writerCaption and statementCaption, and the field
    // is required, always checked and opened by its look in editing mode.
    return {.element = element, .member = member, .presence = P::Required, .writerCaption = caption,
            .check = C::Always, .statementCaption = caption, .editor = editor, .access = A::EditingLook};
}

DescriptionField optionalText(const char *element, QString M::*member, const char *editor, EditorAccess access)
{
    // Only element, member, editor and access are set, so the field is an optional text with no
    // caption that the statement never checks.
    return {.element = element, .member = member, .editor = editor, .access = access};
}

// Entries without a member, the StorageUnits, Notices and Parties kinds, hold the empty variant
// and are told apart by their kind alone.
QList<DescriptionField> buildCatalogue()
{
    // Captions used twice, for the writer's question and for the statement, are named once here so
    // both spellings stay equal.
    const QString receipt = QStringLiteral("Дата поступления в Кварцхран");
    const QString incoming = QStringLiteral("Входящий номер");
    const QString dirSize = QStringLiteral("Размер директории (КБайт)");
    const QString inventoryNumber = QStringLiteral("Инвентарный номер КЛН");
    // Entries sharing an element with different attributes, InventoryNumKLN, InventoryNumTGF and
    // WorkYears, lie next to each other; in the two inventory pairs only the second sets
    // dropsEmptyElement. SubjectSec is the one required field whose writer and statement captions
    // differ. Completeness and TechnolStageVer set keptWhenMissing, so a file without them leaves
    // the model's value. Reordering entries changes the order in which the writer asks and the
    // statement reports.
    return {
        requiredText("ReportTitle", &M::vRepTitle, QStringLiteral("Заголовок отчета"), "rchRepTitle"),
        {.element = "DateExpulsion", .member = &M::vDatVKLN, .kind = K::IntakeDate, .editor = "sdedDatVKLN",
         .access = A::AcceptanceEnabled},
        {.element = "DateReceipt", .member = &M::vDatPKLN, .kind = K::IntakeDate, .presence = P::RequiredInAcceptance,
         .writerCaption = receipt, .check = C::InAcceptance, .statementCaption = receipt, .editor = "sdedDatPKLN",
         .access = A::AcceptanceEnabled},
        {.element = "IncomingNumber", .member = &M::vInNumDoc, .presence = P::RequiredInAcceptance,
         .writerCaption = incoming, .check = C::InAcceptance, .statementCaption = incoming, .editor = "sedtInNumDoc",
         .access = A::AcceptanceLook},
        {.element = "DescriptionOfItems", .kind = K::StorageUnits, .check = C::Always,
         .statementCaption = QStringLiteral("Описание едениц хранения"), .editor = "sdbgOEd"},
        {.element = "Catalogization", .member = &M::vCatalog, .kind = K::Boolean, .presence = P::Always,
         .editor = "scbxCatalog", .access = A::AcceptanceEnabled},
        {.element = "CommentsOnQuality", .kind = K::Notices},
        {.element = "TechnolOper", .member = &M::vTechOper, .kind = K::ListIndex, .presence = P::Always,
         .editor = "scbxTechOper", .access = A::AcceptanceEnabled},
        // Read when a file has it, never written: an archive's copy of the schema may not know it.
        {.element = "RepDirPath", .member = &M::vDirPath, .presence = P::NeverWritten, .editor = "sedtDirPath",
         .access = A::EditingEnabled},
        {.element = "DirSize", .member = &M::vDirSize, .kind = K::Size, .presence = P::Required,
         .writerCaption = dirSize, .check = C::Always, .statementCaption = dirSize, .editor = "sedtDirSize",
         .access = A::EditingEnabled},
        optionalText("StorageVolume", &M::vTomSave, "sedtTomSave", A::AcceptanceLook),
        optionalText("StorageVolumes", &M::vTomsSave, "sedtTomsSave", A::AcceptanceLook),
        optionalText("InventoryBook", &M::vInvBook, "sedtInvBook", A::AcceptanceLook),
        {.element = "Completeness", .member = &M::vCompl, .kind = K::ListIndex, .presence = P::Always,
         .editor = "scbxCompl", .keptWhenMissing = true},
        {.element = "TechnolStageVer", .member = &M::vTechVer, .kind = K::ListIndex, .presence = P::Always,
         .editor = "scbxTechVer", .keptWhenMissing = true},
        {.element = "InventoryNumKLN", .attribute = "DateOfAssigInvNum", .member = &M::vInvNumDat, .kind = K::Date,
         .check = C::InAcceptance, .statementCaption = QStringLiteral("Дата присвоения инвентарного номера КЛН "),
         .editor = "dedtInvNumDat", .access = A::AcceptanceEnabled},
        {.element = "InventoryNumKLN", .attribute = "InventoryNum", .member = &M::vInvNumber,
         .presence = P::RequiredInAcceptance, .writerCaption = inventoryNumber, .check = C::InAcceptance,
         .statementCaption = inventoryNumber, .editor = "edtInvNum", .access = A::AcceptanceLook,
         .dropsEmptyElement = true},
        {.element = "InventoryNumTGF", .attribute = "TGFName", .member = &M::vGeolFond, .editor = "sedtGeolFond",
         .access = A::AcceptanceLook},
        {.element = "InventoryNumTGF", .attribute = "InventoryNumT", .member = &M::vInvNumberT,
         .editor = "edtInvNumTGF", .access = A::AcceptanceLook, .dropsEmptyElement = true},
        optionalText("RegNum", &M::vGosRegNum, "rchGosRegNum", A::EditingLook),
        {.element = "CustContrData", .kind = K::Parties},
        {.element = "WorkYears", .attribute = "BeginYear", .member = &M::vYearBW, .presence = P::Required,
         .writerCaption = QStringLiteral("Год начала работ"), .check = C::Always,
         .statementCaption = QStringLiteral("Год начала работ"), .editor = "sedtYearBW", .access = A::EditingLook},
        {.element = "WorkYears", .attribute = "EndYear", .member = &M::vYearEW, .editor = "sedtYearEW",
         .access = A::EditingLook},
        requiredText("SourceFinancing", &M::vFin, QStringLiteral("Источник финансирования"), "rchFin"),
        requiredText("TypeWork", &M::vVid, QStringLiteral("Вид работ"), "rchVid"),
        requiredText("IntendedPurpose", &M::vCelNazn, QStringLiteral("Целевое назначение"), "rchCelNazn"),
        {.element = "MineralDeposit", .member = &M::vPolIsk, .check = C::Always,
         .statementCaption = QStringLiteral("Полезное ископаемое"), .editor = "rchPolIsk", .access = A::EditingLook},
        {.element = "CalcReserves", .member = &M::vCalcZap, .kind = K::Boolean, .presence = P::Always,
         .editor = "schbCalcZap", .access = A::EditingEnabled},
        requiredText("ProtocolReserves", &M::vProtZap, QStringLiteral("Данные о протоколе утверждения запасов"),
                     "rchProtZap"),
        optionalText("Deposit", &M::vMineral, "sedtMineral", A::EditingLook),
        requiredText("LicNum", &M::vLicNum, QStringLiteral("Номер лицензии"), "rchLicNum"),
        {.element = "SubjectSec", .member = &M::vPredmRaz, .presence = P::Required,
         .writerCaption = QStringLiteral("Предметизация – раздел"), .check = C::Always,
         .statementCaption = QStringLiteral("Предметизация"), .editor = "rchPredmRaz", .access = A::EditingLook},
        requiredText("WorkMethods", &M::vMetRab, QStringLiteral("Методы работ"), "rchMetRab"),
        requiredText("GeographicEntity", &M::vGeog,
                     QStringLiteral("Географическое или административно-территориальное образование"), "rchGeog"),
        {.element = "MapScale", .member = &M::vMapSize, .check = C::Always,
         .statementCaption = QStringLiteral("Масштабы карт"), .editor = "rchMapSize", .access = A::EditingLook},
        requiredText("NomenSheets", &M::vNomLists, QStringLiteral("Номенклатура листов"), "rchNomLists"),
        requiredText("CompilingYear", &M::vYearCreateDoc, QStringLiteral("Год составления"), "sedtYearCreateDoc"),
        requiredText("CompilingPlace", &M::vPlaceCreateDoc, QStringLiteral("Место составления"), "sedtPlaceCreateDoc"),
        {.element = "LimitingAccess", .member = &M::vSec, .kind = K::ListIndex, .presence = P::Always,
         .editor = "scbxSec", .access = A::EditingEnabled},
    };
}

}

const QList<DescriptionField> &FieldCatalogue()
{
    // A function-local static is built on the first call only, and C++ makes that initialisation
    // thread-safe; the list is never changed afterwards, so references and pointers to its
    // entries, such as those DescriptionPlace::ofField keeps, stay valid for the program's life.
    static const QList<DescriptionField> catalogue = buildCatalogue();
    return catalogue;
}
