#pragma once

#include "fileresult.h"

#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Rapiko {

// The typed folder name made safe, or empty when no usable name remains.
QString sanitizeFolderName(const QString &name);

// A name taken in the destination gives way to "stem (1).ext", "stem (2).ext" and so on up to this.
constexpr int highestNumber = 1000;

// The length of the part of a name that a number follows: up to its last dot, or all of it when it has
// no dot, starts with its only dot or ends in one.
qsizetype stemLength(QStringView name);

// The name with " (n)" after its first `stemLength` characters; the name itself for 0.
QString numberedName(QStringView name, qsizetype stemLength, int n);

// The n for which numberedName(name, stemLength, n) is `numbered`; -1 when it is none of them.
int numberOf(QStringView name, qsizetype stemLength, QStringView numbered);

// The names `numbered` may have been made from, as the disk spells them: each with one " (n)" that ends
// it or comes before a dot taken out ("a (2).CR2.xmp" from "a.CR2.xmp" or from "a (2).CR2.xmp" itself).
std::vector<std::string> withoutNumbers(std::string_view numbered);

// One file of a group that takes one number: its bare name and where the number goes in it.
struct GroupMember
{
    QString name;
    qsizetype stemLength = 0;
};

struct NumberedPlacement
{
    // The number it was placed under; -1 when a look failed or every number was taken.
    int number = -1;
    FileResult result;
};

// Places a group of files under one number: from `first` up, the first number for which `look` finds
// every member's numbered name free goes to `place`. A name that another program takes between the look
// and the place moves on to the next number. Without a `look` every number is tried in turn.
NumberedPlacement placeNumbered(const QList<GroupMember> &members, int first,
    const std::function<Existence(const QString &name)> &look,
    const std::function<FileResult(int number)> &place);

} // namespace Rapiko
