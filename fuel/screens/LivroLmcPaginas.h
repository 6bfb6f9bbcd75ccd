#pragma once
// The LMC book drawn on the page model: the terms (opening and closing) and the daily sheet with the
// official form's numbered items in boxes (five tank, three receipt and eight nozzle slots), from the
// terms' parameters and the sheets' records of fuel/LivroLmc.h. The document goes to the preview, a
// PDF or the print queue.

#include "fuel/LivroLmc.h"
#include "platform/report/Document.h"

namespace postos_telas {

// The book: the opening term when asked, one sheet per record, the closing term when asked.
report::Document desenharLivroLMC(const postos::LivroLmc& livro);

// One page of each kind.
void desenharTermo(report::Page& p, const postos::ParametrosTermo& t);
void desenharFolha(report::Page& p, const postos::RegistroFolha& r);

} // namespace postos_telas
