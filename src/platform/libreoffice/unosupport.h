/*
 * Gathers the UNO includes and helpers the LibreOffice backend shares: Qt and UNO string
 * conversion, file URL to path comparison, A1-style cell addresses, an exception wrapper, and the
 * Uno struct holding the connection. Uno keeps the local and remote component contexts, the
 * desktop and the bridge; only the bridge is behind a mutex, so another thread can take it through
 * currentBridge and dispose it. frontModel and model(path) look documents up through the desktop
 * and throw OfficeCallError when there is no connection or no match.
 */
#pragma once

// The UNO side of the office backend, shared by its classes: the office's C++ API,
// string and path conversions, and the connection state. Included by the backend's
// sources only; nothing outside the backend sees UNO.
#include "libreofficesuite.h"
#include "services/officesuite.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <csignal>
#include <algorithm>
#include <mutex>

#include <signal.h>

using namespace com::sun::star;
using uno::Reference;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

namespace unosupport {

// Taken from a compile-time macro, so the build must define GEOLREP_OFFICE_PROGRAM.
inline const QString OfficeProgram = QStringLiteral(GEOLREP_OFFICE_PROGRAM);

inline QString toQString(const rtl::OUString &text)
{
    // QChar and sal_Unicode are both UTF-16 code units, so the text passes unchanged, its length
    // counted in units.
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

inline rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), sal_Int32(text.size()));
}

inline QString localPath(const rtl::OUString &url)
{
    // An empty URL yields an empty path; toLocalFile also gives empty for a URL that is not a
    // local file.
    return url.isEmpty() ? QString() : QUrl(toQString(url)).toLocalFile();
}

inline bool samePath(const rtl::OUString &url, const QString &path)
{
    const QString local = localPath(url);
    // Unsaved documents never match; absoluteFilePath resolves no symbolic links, and the
    // comparison is case-sensitive.
    return !local.isEmpty() && QFileInfo(local).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
}

// "A", ..., "Z", "AA", ...
inline QString columnName(sal_Int32 column)
{
    QString name;
    // Zero-based column in bijective base 26: column 27 becomes 28, giving 'B' then 'A', so "AB";
    // column 0 gives "A"; a negative column gives an empty name.
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

inline QString absoluteAddress(const table::CellRangeAddress &range)
{
    const auto cell = [](sal_Int32 column, sal_Int32 row) {
        return QStringLiteral("$%1$%2").arg(columnName(column)).arg(row + 1);
    };
    const QString first = cell(range.StartColumn, range.StartRow);
    // A single cell collapses: start column 1, row 4 gives "$B$5"; columns 0 to 2, rows 0 to 9
    // give "$A$1:$C$10".
    if (range.StartColumn == range.EndColumn && range.StartRow == range.EndRow)
        return first;
    return first + QLatin1Char(':') + cell(range.EndColumn, range.EndRow);
}

// Office exceptions become the one error the core knows.
template<class Task>
auto guarded(Task task)
{
    // The task is copied into the wrapper, as UnoCaller::run requires; only uno::Exception is
    // converted, its Message as UTF-8, and other exceptions pass unchanged.
    return [task] {
        try {
            return task();
        } catch (const uno::Exception &error) {
            throw OfficeCallError(rtl::OUStringToOString(error.Message, RTL_TEXTENCODING_UTF8).getStr());
        }
    };
}

}

// The UNO side; used on the office thread only, except the bridge, which the caller's
// thread may dispose to end a call that hangs.
using namespace unosupport;

struct LibreOfficeSuite::Uno
{
    Reference<uno::XComponentContext> local;
    Reference<uno::XComponentContext> remote;
    Reference<frame::XDesktop2> desktop;
    std::mutex bridgeGuard;
    Reference<lang::XComponent> bridge;

    Reference<lang::XComponent> currentBridge()
    {
        std::lock_guard lock(bridgeGuard);
        // Returns a copy so the caller can dispose it without holding bridgeGuard.
        return bridge;
    }

    void dropConnection()
    {
        // desktop and remote are cleared without the guard; the bridge is cleared even when
        // dispose throws.
        desktop.clear();
        remote.clear();
        std::lock_guard lock(bridgeGuard);
        if (bridge.is()) {
            try {
                bridge->dispose();
            } catch (const uno::Exception &) {
            }
        }
        bridge.clear();
    }

    Reference<frame::XModel> frontModel()
    {
        if (!desktop.is())
            throw OfficeCallError("no connection to the office");
        // A current component that is not a model counts as no document shown.
        Reference<frame::XModel> model(desktop->getCurrentComponent(), UNO_QUERY);
        if (!model.is())
            throw OfficeCallError("the office shows no document");
        return model;
    }

    Reference<frame::XModel> model(const QString &path)
    {
        if (!desktop.is())
            throw OfficeCallError("no connection to the office");
        Reference<container::XEnumeration> documents = desktop->getComponents()->createEnumeration();
        while (documents->hasMoreElements()) {
            // Returns the first open document whose URL maps to the same absolute local path.
            Reference<frame::XModel> candidate(documents->nextElement(), UNO_QUERY);
            if (candidate.is() && samePath(candidate->getURL(), path))
                return candidate;
        }
        throw OfficeCallError("the document is not open in the office");
    }
};
