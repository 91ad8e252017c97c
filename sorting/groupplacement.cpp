#include "groupplacement.h"

#include "destinationnaming.h"

#include <cerrno>
#include <functional>

namespace Rapiko {

namespace {

// The bare name; null when the path is not directly in the run's source folder.
QString nameIn(const RunFolders &folders, const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QStringView parent = QStringView(path).first(std::max<qsizetype>(slash, 0));
    if (parent != folders.sourcePath() && !(parent.isEmpty() && folders.sourcePath() == u"/"))
        return {};
    return path.sliced(slash + 1);
}

FileResult notInFolder(const RunFolders &folders, const QString &path)
{
    return FileResult::failure(
        EINVAL, QStringLiteral("Cannot place %1: not in the folder %2").arg(path, folders.sourcePath()));
}

// Where `member` went under the number `found` gave it.
FilePlacement placementOf(const RunFolders &folders, const GroupMember &member, NumberedPlacement found)
{
    if (found.number < 0)
        return { {}, std::move(found.result) };
    return { folders.destinationPath() + u'/' + numberedName(member.name, member.stemLength, found.number),
        std::move(found.result) };
}

} // namespace

FileResult transferFile(
    FileSteps &operations, RunFolders &folders, SortMode mode, const QString &name, const QString &target)
{
    return mode == SortMode::Copy ? operations.copyFile(folders, name, target)
                                  : operations.moveFile(folders, name, target, MoveWay::Out);
}

GroupPlacement placeGroup(FileSteps &operations, RunFolders &folders, SortMode mode,
    const QString &sourcePath, const QList<CompanionIndex::Companion> &companions)
{
    GroupPlacement group;
    const QString leadName = nameIn(folders, sourcePath);
    if (leadName.isNull()) {
        group.lead = { {}, notInFolder(folders, sourcePath) };
        return group;
    }
    QList<GroupMember> members { { leadName, stemLength(leadName) } };
    for (const CompanionIndex::Companion &companion : companions)
        members.append({ nameIn(folders, companion.path), companion.stemLength });
    // One outside the folder cannot be placed, and does not stand in the way of the others' number.
    QList<GroupMember> numbered = members;
    numbered.removeIf([](const GroupMember &member) { return member.name.isNull(); });
    const auto look = [&](const QString &name) { return operations.entryExists(folders, name); };
    const auto placeAs = [&](const GroupMember &member) {
        return [&, member](int n) {
            return transferFile(
                operations, folders, mode, member.name, numberedName(member.name, member.stemLength, n));
        };
    };
    const NumberedPlacement lead = placeNumbered(numbered, 0, look, placeAs(members.front()));
    const int number = lead.number;
    group.lead = placementOf(folders, members.front(), lead);
    if (!group.lead.result.ok())
        return group;
    for (qsizetype i = 0; i < companions.size(); ++i) {
        const QString &path = companions[i].path;
        const GroupMember &member = members[i + 1];
        if (member.name.isNull()) {
            group.companions.append({ path, { {}, notInFolder(folders, path) } });
            continue;
        }
        // The group's number was found free for every member a moment ago; a name taken since moves
        // the companion on to its own next free number.
        const QString groupName = numberedName(member.name, member.stemLength, number);
        const auto lookAfterGroup
            = [&](const QString &name) { return name == groupName ? Existence {} : look(name); };
        group.companions.append({ path,
            placementOf(
                folders, member, placeNumbered({ member }, number, lookAfterGroup, placeAs(member))) });
    }
    return group;
}

} // namespace Rapiko
