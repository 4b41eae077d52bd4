/*
 * Builds one list page: a toolbar of row, mode and capture buttons over a TVContent list in a
 * padded box. The section reports events as text; each goes first to the owner's listener, then to
 * the SectionEventDispatcher, which may change m_buttons, and the toolbar is redrawn only when
 * m_buttons differs from the applied copy. Toolbar clicks call TVSection commands directly, record
 * or reset undo, or pass to the CaptureController. Every control's object name carries a suffix
 * for its list kind.
 */
#include "contentview/sectionpage.h"

#include "content/capturecontroller.h"
#include "content/sectionundo.h"
#include "contentview/sectionrowgeometry.h"
#include "contentview/toolbaricons.h"
#include "contentview/tvcontent.h"
#include "content/tvsection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The toolbar height leaves 4 pixels of margin above and below the 38-pixel buttons.
constexpr int ToolbarHeight = 46;
constexpr int ButtonSize = 38;

// Names the TVContent list after its kind, so each of the three lists carries its own name.
QString listName(SectionPage::ListKind kind)
{
    switch (kind) {
    case SectionPage::ListKind::Main: return QStringLiteral("ContScrollBox");
    case SectionPage::ListKind::Illustrations: return QStringLiteral("IllScrollBox");
    case SectionPage::ListKind::Tables: return QStringLiteral("TablScrollBox");
    }
    // Reached only for a value outside the enum; the list then gets an empty name.
    return {};
}

QString boxName(SectionPage::ListKind kind)
{
    switch (kind) {
    case SectionPage::ListKind::Main: return QStringLiteral("sbxCont");
    case SectionPage::ListKind::Illustrations: return QStringLiteral("sbxIll");
    case SectionPage::ListKind::Tables: return QStringLiteral("sbxTabl");
    }
    return {};
}

// An 8-pixel sunken rule of button height between toolbar controls; the toolbar must already have
// its layout.
void addSeparator(QWidget *toolbar)
{
    auto *separator = new QFrame(toolbar);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedSize(8, ButtonSize);
    toolbar->layout()->addWidget(separator);
}

}

SectionPage::SectionPage(ListKind kind, TVSection &section, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_content(new TVContent(section))
    , m_dispatcher(*m_content->Section(), m_buttons)
{
    m_content->setListName(listName(kind));
    // Routes every text the section raises through onListEvent.
    m_content->Section()->setEventHandler([this](const QString &text) { onListEvent(text); });

    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(controlName(QStringLiteral("tbrSection")));
    toolbar->setFixedHeight(ToolbarHeight);
    // Must run before connectCommands, which connects the buttons made here.
    buildToolbar(toolbar);

    // The list lies 5 pixels in from the page's scroll box and takes its width, 814 pixels at least.
    auto *box = new QWidget(this);
    box->setObjectName(boxName(kind));
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(5, 5, 5, 5);
    m_content->setParent(box);
    // ListWidth is 814, so the page never squeezes the list below the width the row geometry
    // assumes.
    m_content->setMinimumWidth(SectionRowGeometry::ListWidth);
    boxLayout->addWidget(m_content, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(box, 1);

    connectCommands();
    // Shows the initial state: edit mode down, and whatever default m_buttons holds.
    applyButtons();
}

TVSection *SectionPage::Section() const
{
    return m_content->Section();
}

// For example "tbtUp" stays "tbtUp" on the main list and becomes "tbtUpIll" or "tbtUpTabl" on the
// others.
QString SectionPage::controlName(const QString &base) const
{
    switch (m_kind) {
    case ListKind::Main: return base;
    case ListKind::Illustrations: return base + QStringLiteral("Ill");
    case ListKind::Tables: return base + QStringLiteral("Tabl");
    }
    return base;
}

QString SectionPage::editModeCaption(bool editMode)
{
    // The caption names the mode that a further click switches to.
    return editMode ? QStringLiteral("   Режим просмотра     ") : QStringLiteral("Режим редактирования");
}

// Icons are 32 pixels inside 38-pixel square buttons; checkable ones can show a pressed state.
QToolButton *SectionPage::addButton(QWidget *toolbar, const QString &base, const QIcon &icon, bool checkable)
{
    auto *button = new QToolButton(toolbar);
    button->setObjectName(controlName(base));
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(ButtonSize, ButtonSize);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    toolbar->layout()->addWidget(button);
    return button;
}

// Controls go left to right in the order they are added: mode, up, down, left, the level label,
// right, insert, minus, the three capture toggles, fill, the search picture and the filter box. A
// final stretch keeps them packed to the left.
void SectionPage::buildToolbar(QWidget *toolbar)
{
    using Kind = ToolbarIcons::Kind;
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);

    // Text-only; applyButtons sets its caption from m_editModeDown.
    m_editMode = new QToolButton(toolbar);
    m_editMode->setObjectName(controlName(QStringLiteral("tbtEditMode")));
    m_editMode->setCheckable(true);
    m_editMode->setFixedHeight(ButtonSize);
    m_editMode->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_editMode);
    addSeparator(toolbar);
    m_up = addButton(toolbar, QStringLiteral("tbtUp"), ToolbarIcons::icon(Kind::Up), false);
    addSeparator(toolbar);
    m_down = addButton(toolbar, QStringLiteral("tbtDown"), ToolbarIcons::icon(Kind::Down), false);
    addSeparator(toolbar);
    m_left = addButton(toolbar, QStringLiteral("tbtLeft"), ToolbarIcons::icon(Kind::Left), false);

    m_level = new QLabel(QStringLiteral("0"), toolbar);
    m_level->setObjectName(controlName(QStringLiteral("spnlLevel")));
    m_level->setFixedSize(41, ButtonSize);
    m_level->setAlignment(Qt::AlignCenter);
    QFont levelFont = m_level->font();
    levelFont.setPixelSize(24);
    m_level->setFont(levelFont);
    layout->addWidget(m_level);

    m_right = addButton(toolbar, QStringLiteral("tbtRight"), ToolbarIcons::icon(Kind::Right), false);
    addSeparator(toolbar);
    m_insert = addButton(toolbar, QStringLiteral("tbtInsert"), ToolbarIcons::icon(Kind::Insert), false);
    addSeparator(toolbar);
    m_minus = addButton(toolbar, QStringLiteral("tbtMinus"), ToolbarIcons::icon(Kind::Minus), false);
    addSeparator(toolbar);
    // The three capture toggles are checkable, but their checked state is always reset from
    // m_buttons.
    m_find = addButton(toolbar, QStringLiteral("tbtFind"), ToolbarIcons::icon(Kind::LinkCapture), true);
    addSeparator(toolbar);
    m_findText = addButton(toolbar, QStringLiteral("tbtFindText"), ToolbarIcons::icon(Kind::TextCapture), true);
    addSeparator(toolbar);
    m_findTextND = addButton(toolbar, QStringLiteral("tbtFindTextND"), ToolbarIcons::icon(Kind::SplitNumber), true);
    addSeparator(toolbar);
    m_fill = addButton(toolbar, QStringLiteral("tbtFillFromDocument"), ToolbarIcons::icon(Kind::FillFromDocument), false);
    m_fill->setToolTip(QStringLiteral("Заполнить из документа…"));
    addSeparator(toolbar);

    auto *picture = new QLabel(toolbar);
    picture->setFixedSize(35, ButtonSize);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(ToolbarIcons::pixmap(Kind::Search, 28));
    layout->addWidget(picture);

    m_filter = new QLineEdit(toolbar);
    m_filter->setObjectName(controlName(QStringLiteral("sedtFind")));
    m_filter->setFixedSize(100, ButtonSize);
    QFont filterFont = m_filter->font();
    filterFont.setPixelSize(16);
    m_filter->setFont(filterFont);
    layout->addWidget(m_filter);
    layout->addStretch(1);
}

void SectionPage::connectCommands()
{
    // Captured by value in the lambdas below; the section outlives the page.
    TVSection *section = Section();
    connect(m_editMode, &QToolButton::clicked, this, [this] { PressEditModeButton(); });
    // The row commands never act on a row the filter hides.
    const auto moveCommand = [this](void (TVSection::*command)()) {
        return [this, command] {
            if (!Section()->IsItemVisible())
                return;
            resetUndo(false);
            (Section()->*command)();
        };
    };
    connect(m_up, &QToolButton::clicked, this, moveCommand(&TVSection::MoveUp));
    connect(m_down, &QToolButton::clicked, this, moveCommand(&TVSection::MoveDown));
    connect(m_left, &QToolButton::clicked, this, moveCommand(&TVSection::DownIndent));
    connect(m_right, &QToolButton::clicked, this, moveCommand(&TVSection::UpIndent));
    // Insert runs even on a hidden row and is recorded after AddAfter, so the record sees the new
    // row.
    connect(m_insert, &QToolButton::clicked, this, [this, section] {
        section->AddAfter();
        if (m_undo)
            m_undo->record(SectionUndo::insertedRow(*section));
    });
    // The deletion is recorded before DeleteItem, while the row still exists.
    connect(m_minus, &QToolButton::clicked, this, [this, section] {
        if (!section->IsItemVisible())
            return;
        if (m_undo)
            m_undo->record(SectionUndo::deletedRow(*section));
        section->DeleteItem();
    });
    connect(m_filter, &QLineEdit::textChanged, section, &TVSection::SetFilter);
    connect(m_fill, &QToolButton::clicked, this, &SectionPage::fillFromDocumentRequested);
    m_content->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_content, &QWidget::customContextMenuRequested, this, &SectionPage::showListMenu);
    // Link capture resets undo on the main list only; the two text captures reset it on every
    // list.
    connect(m_find, &QToolButton::clicked, this, [this] { runCaptureCommand(&CaptureController::FindClick, false); });
    connect(m_findText, &QToolButton::clicked, this,
            [this] { runCaptureCommand(&CaptureController::FindTextClick, true); });
    connect(m_findTextND, &QToolButton::clicked, this,
            [this] { runCaptureCommand(&CaptureController::FindTextNDClick, true); });
}

void SectionPage::setChangedCallback(std::function<void()> changed)
{
    m_dispatcher.setChanged(std::move(changed));
}

void SectionPage::setFileKnown(std::function<bool()> fileKnown)
{
    m_dispatcher.setFileKnown(std::move(fileKnown));
}

void SectionPage::onListEvent(const QString &eventText)
{
    // The owner sees the texts in the order they are raised, nested ones after their cause.
    if (m_listener)
        m_listener(eventText);
    // The dispatcher reads the text and may write new button state into m_buttons, which it holds
    // by reference.
    m_dispatcher.OnContentRequest(eventText);
    // A bulk fill raises events by the hundred thousand; most leave the buttons as they are.
    if (m_buttons != m_appliedButtons)
        applyButtons();
}

void SectionPage::OnContentRequest(const QString &eventText)
{
    onListEvent(eventText);
}

void SectionPage::setEditMode(bool editMode)
{
    // The button state is applied before the section switches modes.
    m_editModeDown = editMode;
    applyButtons();
    Section()->setEditMode(editMode);
}

void SectionPage::setEditModeEnabled(bool enabled)
{
    m_editMode->setEnabled(enabled);
}

// Toggles from the section's mode, not the button's. The click has already flipped the button, and
// setEditMode puts it back in step.
void SectionPage::PressEditModeButton()
{
    resetUndo(false);
    setEditMode(!Section()->EditMode());
}

void SectionPage::setButtons(const SectionButtons &buttons)
{
    // Replaces the whole button state and redraws at once, bypassing the change check.
    m_buttons = buttons;
    applyButtons();
}

void SectionPage::resetUndo(bool onEveryList)
{
    // The main list's commands take the focused field's own undo back; the other lists keep the record.
    if (m_undo && (onEveryList || m_kind == ListKind::Main))
        m_undo->reset();
}

void SectionPage::runCaptureCommand(void (CaptureController::*command)(), bool onEveryList)
{
    applyButtons(); // a click toggles the button; its state is the command's to set
    resetUndo(onEveryList);
    // Without a controller, the click only restores the button and undo state.
    if (m_capture)
        (m_capture->*command)();
}

void SectionPage::applyButtons()
{
    // Taken first so that onListEvent's comparison matches what is now shown.
    m_appliedButtons = m_buttons;
    m_editMode->setChecked(m_editModeDown);
    m_editMode->setText(editModeCaption(m_editModeDown));
    m_up->setEnabled(m_buttons.up);
    m_down->setEnabled(m_buttons.down);
    m_left->setEnabled(m_buttons.left);
    m_level->setEnabled(m_buttons.level);
    m_level->setText(m_buttons.levelText);
    m_right->setEnabled(m_buttons.right);
    m_insert->setEnabled(m_buttons.insert);
    m_minus->setEnabled(m_buttons.minus);
    m_find->setEnabled(m_buttons.find);
    m_find->setChecked(m_buttons.findDown);
    m_findText->setEnabled(m_buttons.findText);
    m_findText->setChecked(m_buttons.findTextDown);
    m_findTextND->setEnabled(m_buttons.findTextND);
    m_findTextND->setChecked(m_buttons.findTextNDDown);
    // Fill is offered only in edit mode and only where inserting is allowed.
    m_fill->setEnabled(m_editModeDown && m_buttons.insert);
}

void SectionPage::showListMenu(const QPoint &position)
{
    // Built afresh for each request and run modally on the stack; it is gone when exec returns.
    QMenu menu(this);
    menu.setObjectName(controlName(QStringLiteral("pmList")));
    // Mirrors the fill button's icon, tooltip text and enabled state, so the menu and the toolbar
    // offer the same command.
    QAction *fill = menu.addAction(m_fill->icon(), m_fill->toolTip(), this, &SectionPage::fillFromDocumentRequested);
    fill->setObjectName(controlName(QStringLiteral("actFillFromDocument")));
    fill->setEnabled(m_fill->isEnabled());
    QAction *refresh = menu.addAction(QStringLiteral("Обновить по документам"), this, &SectionPage::refreshFromDocumentsRequested);
    refresh->setObjectName(controlName(QStringLiteral("actRefreshFromDocuments")));
    refresh->setEnabled(m_editModeDown);
    menu.exec(m_content->mapToGlobal(position));
}

// Each CaptureButtons setter changes one field of m_buttons and redraws the toolbar at once.
void SectionPage::setFindDown(bool down)
{
    m_buttons.findDown = down;
    applyButtons();
}

void SectionPage::setFindTextDown(bool down)
{
    m_buttons.findTextDown = down;
    applyButtons();
}

void SectionPage::setFindTextNDDown(bool down)
{
    m_buttons.findTextNDDown = down;
    applyButtons();
}

void SectionPage::setFindTextNDEnabled(bool enabled)
{
    m_buttons.findTextND = enabled;
    applyButtons();
}
