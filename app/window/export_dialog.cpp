/*
 * Runs the modal save dialog and turns its answer into a UTF-8 path, completing the ending from
 * the filter left selected.
 */
#include "window/export_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace logger {

std::string ask_export_path(QWidget* parent, const std::string& proposed) {
    const QString csv = "CSV (*.csv)";
    const QString workbook = "Workbook (*.xlsx)";
    QString chosen_form = csv;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // chosen_form goes in as the filter selected at first and comes back as the one the operator
    // left selected.
    QString path = QFileDialog::getSaveFileName(
        parent, "Save view", QDir(documents).filePath(QString::fromStdString(proposed)),
        csv + ";;" + workbook, &chosen_form);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += chosen_form == workbook ? ".xlsx" : ".csv";
    return path.toStdString();
}

} // namespace logger
