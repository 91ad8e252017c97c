#pragma once

#include <QObject>
#include <QQmlEngine>

namespace Rapiko {

// State of the account panel: the signed-in user's e-mail and the three choices. The choice is
// announced once by finished().
class AccountPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account button builds the panel's state.")

    Q_PROPERTY(QString emailText READ emailText CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    // Where the session is kept, when that is not a keyring; empty otherwise.
    Q_PROPERTY(QString keepingText READ keepingText CONSTANT)

public:
    enum SignedInAction { SignOut, ChangePassword, Close };
    Q_ENUM(SignedInAction)
    // finished() with this value: closed by a click outside, treated like Close.
    static constexpr int noChoice = -1;

    AccountPanelState(QString email, QObject *parent = nullptr);
    ~AccountPanelState() override;

    QString emailText() const { return m_email.isEmpty() ? QStringLiteral("-") : m_email; }
    bool isOpen() const { return m_open; }
    QString keepingText() const;
    void setSessionKeptInFile(bool inFile) { m_sessionInFile = inFile; }

    Q_INVOKABLE void choose(int action);
    Q_INVOKABLE void dismiss() { finish(noChoice); }

Q_SIGNALS:
    void changed();
    void finished(int action);

private:
    void finish(int action);

    QString m_email;
    bool m_open = true;
    bool m_sessionInFile = false;
};

} // namespace Rapiko
