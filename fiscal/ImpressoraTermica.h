#pragma once
// The workstation's non-fiscal thermal printer (ecf.modeloimpressora "5") and the cash drawer hung on
// it: the operations the slips use, over the printer's vendor library. The library answers 1 to every
// call, so the operations return nothing.

#include <QString>

namespace fiscal::termica {

// The logo bitmap of the file, 100 x 100, not rotated.
void imprimirLogotipo(const QString& arquivo);
// A block of text in the letter type (1 small, 2 normal ...), bold or not.
void imprimirTexto(const QString& texto, int tipoLetra, bool negrito);
// The same with every attribute of the library: italic, underlined, expanded, bold.
void imprimirTexto(const QString& texto, int tipoLetra, bool italico, bool sublinhado, bool expandido, bool negrito);
// Cuts the paper.
void cortarPapel();
// Opens the cash drawer (ESC "v" 140).
void abrirGaveta();
// The receipt printer's port of a workstation whose receipt layout is "10" (model 7 of the library).
void abrirPorta(const QString& porta);
void fecharPorta();

} // namespace fiscal::termica
