#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QStringList>

namespace Rapiko {

class PathSelection;

// The shown files as rows for the file list. A row's size is read from the file system when the view
// asks for it, so only the rows in view cost a read.
class ShownFilesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home state owns the shown files.")

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        NameRole,
        DetailRole,
        IsPhotoRole,
        SelectedRole,
        CompanionsRole
    };

    ShownFilesModel(const PathSelection &selection, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList &paths() const { return m_paths; }
    void setPaths(QStringList paths);
    // The selection changed for these rows only (or for every row when row is negative).
    void selectionChanged(qsizetype row = -1);
    // What each file's row says of its companions, by path, worked out with the folder's listing.
    void setCompanionLabels(QHash<QString, QString> labels);

private:
    const PathSelection &m_selection;
    QStringList m_paths;
    QHash<QString, QString> m_companionLabels;
};

} // namespace Rapiko
