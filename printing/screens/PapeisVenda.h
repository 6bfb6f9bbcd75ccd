#pragma once
// The papers of a store-credit sale, printed by the payment screen after the sale and by the document
// reprint over the workstation's work rows: the instalment booklet in the workstation's layout
// (ecf.modelocarne), the promissory note (ecf.modelopromiss) and the bank slips (component, laser or
// pre-printed forms, by the branch's parameters). One road for both callers; app/ installs them.

#include "platform/db/Connection.h"
#include "printing/BoletosVenda.h"
#include "printing/PapeisVenda.h"

#include <QString>

class QWidget;

namespace printing {

// The booklet in layout ecf.modelocarne: text layouts '01'-'03', '06'-'12' and the user layout '99' on
// the character printer, '04', '05', '13' drawn on the page and shown in the preview; '00' and any
// other code print nothing.
void ImprimirCarne(Connection& c, const ContextoPapel& ctx);
// The booklet's graphic layouts '04', '05' and '13' as pages (the preview shows them).
report::Document carneGrafico(const QString& modelo, const DadosPapeis& d, const ContextoPapel& ctx);

// The promissory note in layout ecf.modelopromiss "1", "2" or "3"; any other prints nothing.
void ImprimirPromiss(Connection& c, const ContextoPapel& ctx);

// The bank slips of ctx.documento: the branch's account asked for, numbered on the first issue,
// produced by the branch's road. A branch without an account asks whether to choose it now and, on Sim,
// opens the company data on its financial page (printing::servicos().dadosFinanceiros).
void ImprimirBoleto(Connection& c, const ContextoPapel& ctx, QWidget* parent);

} // namespace printing
