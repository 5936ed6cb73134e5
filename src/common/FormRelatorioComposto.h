#pragma once

#include <memory>
#include <vector>

#include "common/FormRelatorio.h"

namespace common {

// A report form that owns several reports printed as one job (preview, print, PDF): this form's own report
// first, then the ones it added, in order, the page numbers running on through the job. The added reports
// start with this form's page settings; each keeps its own bands and dataset.
class FormRelatorioComposto : public FormRelatorio {
public:
    using FormRelatorio::FormRelatorio;
    ~FormRelatorioComposto() override;

    report::Pages Prepare() override;

protected:
    report::Report& AcrescentaRelatorio();

private:
    std::vector<std::unique_ptr<report::Report>> outros_;
};

}  // namespace common
