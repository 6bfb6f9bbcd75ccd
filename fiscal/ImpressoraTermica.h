#pragma once
// The workstation's non-fiscal thermal printer (ecf.modeloimpressora "5", ecf.modelocupom "10") and the
// cash drawer hung on it: the operations the slips and receipts use, over the printer's vendor library.
// Each returns the library's code (1 success, 0 communication error, -1 the printer did not print);
// mensagemRetorno tells it to the operator. Texts go to the printer in Windows-1252.

#include <QString>

namespace fiscal::termica {

// The logo bitmap of the file, 100 x 100, not rotated.
int imprimirLogotipo(const QString& arquivo);
// A block of text in the letter type (1 small, 2 normal ...), bold or not.
int imprimirTexto(const QString& texto, int tipoLetra, bool negrito);
// The same with every attribute of the library: italic, underlined, expanded, bold.
int imprimirTexto(const QString& texto, int tipoLetra, bool italico, bool sublinhado, bool expandido, bool negrito);
// Cuts the paper.
int cortarPapel();
// Opens the cash drawer (ESC "v" 140).
int abrirGaveta();
// The receipt printer's port of a workstation whose receipt layout is "10" (model 7 of the library).
int abrirPorta(const QString& porta);
void fecharPorta();

// The operator's text of a code of the library; empty for 1 (success).
QString mensagemRetorno(int codigo);

} // namespace fiscal::termica
