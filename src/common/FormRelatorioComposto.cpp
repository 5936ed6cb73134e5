/*
 * Joins this form's report and the reports it adds into one composite job, which prepares the
 * pages.
 */
#include "common/FormRelatorioComposto.h"

#include "common/Sessao.h"

namespace common {

FormRelatorioComposto::~FormRelatorioComposto() = default;

// The report is owned by the form, so the returned reference stays usable while the form lives.
report::Report& FormRelatorioComposto::AcrescentaRelatorio() {
    auto relatorio = std::make_unique<report::Report>(Sessao().Relogio());
    relatorio->Title = Title;
    relatorio->Page = Page;
    outros_.push_back(std::move(relatorio));
    return *outros_.back();
}

report::Pages FormRelatorioComposto::Prepare() {
    report::CompositeReport job;
    job.Title = Title;
    job.Reports.push_back(this);
    for (const auto& r : outros_)
        job.Reports.push_back(r.get());
    return job.Prepare();
}

}  // namespace common
