#pragma once

#include "runconfirmation.h"

#include <QCoro/QCoroFuture>
#include <QPromise>

#include <memory>
#include <optional>
#include <vector>

namespace Rapiko {

// A confirmation that answers at once with a preset answer, or holds the question open until answer().
// Unless told the whole answer, it takes the companions as the question offers them.
class FakeRunConfirmation final : public RunConfirmation
{
public:
    // Goes through the Files overload, so a plain yes or no still takes the companions as offered.
    void answerWith(bool yes) { answerWith(yes ? RunAnswer::All : RunAnswer::No); }
    void answerWith(RunAnswer::Files files)
    {
        m_immediate = files;
        m_asOffered = true;
    }
    void answerWith(RunAnswer answer)
    {
        m_immediate = answer;
        m_asOffered = false;
    }
    void holdOpen() { m_immediate.reset(); }

    const std::vector<RunQuestion> &questions() const { return m_questions; }
    bool isOpen() const { return m_open != nullptr; }
    void answer(bool yes)
    {
        auto open = std::move(m_open);
        // Moving m_open out first makes isOpen() false before the awaiting side resumes. Calling
        // answer() with no open question dereferences null, and the reply always reads the newest
        // question.
        open->addResult(asOffered(yes ? RunAnswer::All : RunAnswer::No, m_questions.back()));
        open->finish();
    }

    QCoro::Task<RunAnswer> confirm(RunQuestion question) override
    {
        m_questions.push_back(std::move(question));
        if (m_immediate)
            co_return m_asOffered ? asOffered(m_immediate->files, m_questions.back()) : *m_immediate;
        auto open = std::make_shared<QPromise<RunAnswer>>();
        open->start();
        m_open = open;
        co_return co_await open->future();
    }

private:
    static RunAnswer asOffered(RunAnswer::Files files, const RunQuestion &question)
    {
        // A companion counts only when the question both brings it and has text for it. For
        // example, bringSidecars set with an empty sidecarsText gives false.
        return RunAnswer(files, question.bringSidecars && !question.sidecarsText.isEmpty(),
            question.bringTwins && !question.twinsText.isEmpty());
    }

    std::optional<RunAnswer> m_immediate = RunAnswer::All;
    bool m_asOffered = true;
    std::vector<RunQuestion> m_questions;
    std::shared_ptr<QPromise<RunAnswer>> m_open;
};

} // namespace Rapiko
