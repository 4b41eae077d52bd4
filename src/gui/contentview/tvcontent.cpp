/*
 * Builds the widget of one list as a white panel with a caption header, a spacer and the scrolling
 * row box, stacked with no margins. The section's edit-mode signal switches between the header
 * (edit mode) and the spacer (view mode). Link clicks from the section and file requests from the
 * box are passed on as this widget's own signals. The constructor calls showMode once so that the
 * first look matches the section before any signal arrives.
 */
#include "contentview/tvcontent.h"

#include "contentview/tvcontentbox.h"
#include "content/tvsection.h"

#include <QLabel>
#include <QVBoxLayout>

TVContent::TVContent(TVSection &section, QWidget *parent)
    : QWidget(parent)
    , FSection(&section)
{
    // Without auto-fill the white Window color set below would not be painted behind the children.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont font = this->font();
    font.setPointSize(14);
    setFont(font);

    FTopPanel = new QLabel(headerCaption(), this);
    FTopPanel->setObjectName(QStringLiteral("FTopPanel"));
    FTopPanel->setFixedHeight(30);
    FTopPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont headerFont = FTopPanel->font();
    headerFont.setPointSize(10);
    FTopPanel->setFont(headerFont);
    QPalette highlight = FTopPanel->palette();
    // The caption text takes the palette's highlight color.
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    FTopPanel->setPalette(highlight);

    FTopBufPanel = new QWidget(this);
    FTopBufPanel->setObjectName(QStringLiteral("FTopBufPanel"));
    FTopBufPanel->setFixedHeight(10);

    FContentBox = new TVContentBox(FSection, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTopPanel);
    layout->addWidget(FTopBufPanel);
    // Stretch 1 gives the box all the height that the fixed 30- and 10-pixel panels leave.
    layout->addWidget(FContentBox, 1);

    connect(FSection, &TVSection::editModeChanged, this, &TVContent::showMode);
    connect(FSection, &TVSection::openLinkRequested, this, &TVContent::linkClicked);
    connect(FContentBox, &TVContentBox::chooseFileRequested, this, &TVContent::chooseFileRequested);
    showMode(FSection->EditMode());
}

void TVContent::setListName(const QString &name)
{
    setObjectName(name);
    // The widget's object name and the section's list name are kept equal.
    FSection->setListName(name);
}

QString TVContent::headerCaption()
{
    // Column titles over the path, page-in-file and address editors, as one fixed line.
    return QStringLiteral("путь к файлу") + QString(41, QLatin1Char(' ')) + QLatin1Char('|')
        + QString(15, QLatin1Char(' ')) + QStringLiteral("номер страницы (лист)") + QString(15, QLatin1Char(' '))
        + QLatin1Char('|') + QString(13, QLatin1Char(' ')) + QStringLiteral("адрес") + QString(16, QLatin1Char(' '));
}

void TVContent::showMode(bool editMode)
{
    // Only one of the two panels is shown, so the rows start 30 pixels down in edit mode and 10
    // pixels down in view mode.
    FTopPanel->setVisible(editMode);
    FTopBufPanel->setVisible(!editMode);
}
