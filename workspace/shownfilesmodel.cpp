/*
 * Exposes the shown paths as list rows for the QML view, working out name, detail and photo kind
 * from each path whenever a role is read. Selection is read live through a shared PathSelection
 * reference, so whoever changes it must call selectionChanged to repaint the rows. Companion
 * labels are replaced as a whole and repaint every row.
 */
#include "shownfilesmodel.h"

#include "filekinds.h"
#include "pathselection.h"
#include "sizetext.h"

#include <QFileInfo>

namespace Rapiko {

ShownFilesModel::ShownFilesModel(const PathSelection &selection, QObject *parent)
    : QAbstractListModel(parent)
    , m_selection(selection)
{ }

int ShownFilesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_paths.size());
}

QVariant ShownFilesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const QString &path = m_paths[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        // Display and name roles give the same file name, so plain views and QML agree.
        return fileName(path).toString();
    case PathRole:
        return path;
    case DetailRole:
        // A length that cannot be read counts as 0.
        return fileExtension(path).toUpper() + QStringLiteral(" \u2022 ")
            + formatSize(QFileInfo(path).size());
    case IsPhotoRole:
        return photoExtensions().contains(fileExtension(path));
    case SelectedRole:
        return m_selection.contains(path);
    case CompanionsRole:
        return m_companionLabels.value(path);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ShownFilesModel::roleNames() const
{
    return { { PathRole, "path" }, { NameRole, "name" }, { DetailRole, "detail" }, { IsPhotoRole, "isPhoto" },
        { SelectedRole, "selected" }, { CompanionsRole, "companions" } };
}

void ShownFilesModel::setPaths(QStringList paths)
{
    beginResetModel();
    m_paths = std::move(paths);
    endResetModel();
}

void ShownFilesModel::setCompanionLabels(QHash<QString, QString> labels)
{
    m_companionLabels = std::move(labels);
    if (!m_paths.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_paths.size()) - 1), { CompanionsRole });
}

void ShownFilesModel::selectionChanged(qsizetype row)
{
    if (m_paths.isEmpty())
        return;
    // A negative row means every row: with 5 paths, row -1 repaints rows 0 to 4, and row 2
    // repaints only row 2.
    const int first = row < 0 ? 0 : int(row);
    const int last = row < 0 ? int(m_paths.size()) - 1 : int(row);
    Q_EMIT dataChanged(index(first), index(last), { SelectedRole });
}

} // namespace Rapiko
