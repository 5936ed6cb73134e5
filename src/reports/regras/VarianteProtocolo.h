#pragma once

namespace reports {

// Which delivery receipt a caller asks "TQRListFormProtocPPRA" for: the `Variante` of its options. The
// programme's receipts need the programme's start and end dates, each with its own message.
enum VarianteProtocolo : int {
    ProtocoloPPRA = 0,
    ProtocoloPCMSO = 1,
    ProtocoloLaudo = 2,  // a technical report: its dialog checked the three dates
};

}  // namespace reports
