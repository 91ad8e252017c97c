#pragma once

#include "folderpicker.h"

#include <QCoro/QCoroFuture>
#include <QPromise>

#include <deque>
#include <memory>

namespace Rapiko {

// A folder picker that answers when the test says so: at once with a preset answer, or later through
// answer(), so a test can hold the dialog open.
class FakeFolderPicker final : public FolderPicker
{
public:
    struct Request
    {
        QString title;
        QString initialFolder;
    };

    // The next calls answer at once with this (nullopt: cancelled) until holdOpen().
    void answerWith(std::optional<QString> path)
    {
        m_immediate = true;
        m_answer = std::move(path);
    }
    void holdOpen() { m_immediate = false; }

    const std::vector<Request> &requests() const { return m_requests; }
    // Open dialogs, oldest first.
    qsizetype openCount() const { return qsizetype(m_open.size()); }
    // Answers the open dialog at that place in the queue.
    void answer(qsizetype index, std::optional<QString> path)
    {
        auto promise = m_open.at(std::size_t(index));
        m_open.erase(m_open.begin() + index);
        promise->addResult(std::move(path));
        promise->finish();
    }

    QCoro::Task<std::optional<QString>> chooseFolder(QString title, QString initialFolder) override
    {
        m_requests.push_back({ title, initialFolder });
        if (m_immediate)
            co_return m_answer;
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        m_open.push_back(promise);
        co_return co_await promise->future();
    }

private:
    bool m_immediate = true;
    std::optional<QString> m_answer;
    std::vector<Request> m_requests;
    std::deque<std::shared_ptr<QPromise<std::optional<QString>>>> m_open;
};

} // namespace Rapiko
