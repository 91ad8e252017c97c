#include "groupplacement.h"

#include "destinationnaming.h"

#include <cerrno>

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

FileResult placed(FileOperations &operations, RunFolders &folders, SortMode mode, const QString &name,
    const QString &target)
{
    return mode == SortMode::Copy ? operations.copyFile(folders, name, target)
                                  : operations.moveFile(folders, name, target);
}

FileResult everyNameTaken(const RunFolders &folders, const QString &path, const GroupMember &member)
{
    return FileResult::failure(EEXIST,
        QStringLiteral("Cannot place %1 in %2: every name up to %3 is taken")
            .arg(path, folders.destinationPath(),
                numberedName(member.name, member.stemLength, DestinationCandidates::highestNumber)));
}

// A companion under the group's number, or, when that name was taken meanwhile, its own next free one.
FilePlacement placeCompanion(FileOperations &operations, RunFolders &folders, SortMode mode,
    const QString &path, const GroupMember &member, int number)
{
    for (int n = number; n <= DestinationCandidates::highestNumber; ++n) {
        const QString target = numberedName(member.name, member.stemLength, n);
        const QString targetPath = folders.destinationPath() + u'/' + target;
        // The group's number was found free for every member a moment ago.
        if (n != number) {
            const Existence taken = operations.entryExists(folders, target);
            if (!taken.result.ok())
                return { targetPath, taken.result };
            if (taken.exists)
                continue;
        }
        FileResult result = placed(operations, folders, mode, member.name, target);
        if (result.nameTaken())
            continue;
        return { targetPath, std::move(result) };
    }
    return { {}, everyNameTaken(folders, path, member) };
}

} // namespace

GroupPlacement placeGroup(FileOperations &operations, RunFolders &folders, SortMode mode,
    const QString &sourcePath, const QList<CompanionIndex::Companion> &companions)
{
    GroupPlacement group;
    const QString leadName = nameIn(folders, sourcePath);
    if (leadName.isNull() || companions.isEmpty()) {
        group.lead = placeFile(operations, folders, mode, sourcePath);
        return group;
    }
    QList<GroupMember> members { { leadName, stemLength(leadName) } };
    for (const CompanionIndex::Companion &companion : companions)
        members.append({ nameIn(folders, companion.path), companion.stemLength });
    // One outside the folder cannot be placed, and does not stand in the way of the others' number.
    QList<GroupMember> numbered = members;
    numbered.removeIf([](const GroupMember &member) { return member.name.isNull(); });
    const auto look = [&](const QString &name) { return operations.entryExists(folders, name); };

    int number = 0;
    for (;;) {
        const GroupNumber found
            = firstFreeGroupNumber(numbered, number, DestinationCandidates::highestNumber, look);
        if (!found.result.ok()) {
            group.lead = { {}, found.result };
            return group;
        }
        if (found.number < 0) {
            group.lead = { {}, everyNameTaken(folders, sourcePath, members.front()) };
            return group;
        }
        const QString target = numberedName(leadName, members.front().stemLength, found.number);
        FileResult result = placed(operations, folders, mode, leadName, target);
        // Taken since the look: another program, or another run, got there first.
        if (result.nameTaken()) {
            number = found.number + 1;
            continue;
        }
        group.lead = { folders.destinationPath() + u'/' + target, std::move(result) };
        if (!group.lead.result.ok())
            return group;
        number = found.number;
        break;
    }
    for (qsizetype i = 0; i < companions.size(); ++i) {
        const QString &path = companions[i].path;
        const GroupMember &member = members[i + 1];
        if (member.name.isNull()) {
            group.companions.append({ path,
                { {},
                    FileResult::failure(EINVAL,
                        QStringLiteral("Cannot place %1: not in the folder %2")
                            .arg(path, folders.sourcePath())) } });
            continue;
        }
        group.companions.append({ path, placeCompanion(operations, folders, mode, path, member, number) });
    }
    return group;
}

} // namespace Rapiko
