#include "accountfailuretext.h"

namespace Rapiko {

QString accountFailureText(
    const AccountError &error, const Bilingual &texts, const QString &indonesian, const QString &english)
{
    if (error.isAccountError())
        return error.message;
    switch (error.kind) {
    case AccountError::Kind::NoAnswer:
        return texts
            .t(QStringLiteral("Tidak dapat menghubungi layanan akun di %1"),
                QStringLiteral("Cannot reach the account service at %1"))
            .arg(error.address);
    case AccountError::Kind::AddressTaken:
        return texts
            .t(QStringLiteral("Program lain memakai %1, jadi layanan akun lokal tidak dapat dimulai. Tutup "
                              "program itu lalu coba lagi."),
                QStringLiteral("Another program holds %1, so the local account service cannot start. Close "
                               "that program and try again."))
            .arg(error.address);
    case AccountError::Kind::LocalNotAnswering:
        return texts.t(QStringLiteral("Layanan akun lokal tidak menjawab"),
            QStringLiteral("The local account service is not answering"));
    default:
        return texts.t(indonesian, english);
    }
}

} // namespace Rapiko
