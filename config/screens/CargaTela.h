#pragma once
// The waiting panel of the fiscal tables ("aguarde ..." with a progress bar) and the road of a seed
// script from a screen: the panel shown over the window while the loader runs, the screen repainted
// as the lines go, the error of a file that cannot be read or of the database shown with its own
// text, and the count of the lines skipped at the end.

#include "config/CargaScript.h"

#include <QFrame>
#include <optional>

class QLabel;
class QProgressBar;

class PainelAguarde : public QFrame {
    Q_OBJECT
public:
    explicit PainelAguarde(QWidget* janela);
    QLabel* lblAguarde;
    QProgressBar* ProgressBar1;
};

namespace carga {

// Runs the script of `script` from the installation's "sql" folder with the panel shown, centred over
// its window. Gives the result (its end message already shown when lines were skipped), or nothing
// when the file or the database failed (the error shown as information, with its own text).
std::optional<config::ResultadoCarga> executar(PainelAguarde* painel, const config::ScriptSemente& script,
                                               bool esvaziarAntes = false);

// Whether the table of the script has no row; a database error is shown and counts as not empty.
bool tabelaVazia(const config::ScriptSemente& script);

} // namespace carga
