#pragma once
// The character printer of the booklets, promissory notes and pre-printed slips: texts placed by line
// and column with the printer's type flags (printing/Gerador.h fonte::), a new-page event raised inside
// Abrir and every Novapagina before the next text, and Fechar handing the job to the preview or the
// printer. A page length of one line (TamanhoQteLinhas = 1) is continuous stock placed by the caller's
// own line counting: each page is as long as its last line, and the raw road sends the pages one after
// another without a form feed.
//
//   ImpressoraTexto rd(QStringLiteral("Carnê"));
//   rd.OnNewPage = [&] { linha = 1; };
//   rd.Abrir(); rd.ImpF(linha + 2, 3, texto, fonte::Negrito); rd.Novapagina(); ...
//   rd.Fechar();   // preview, or straight to the printer

#include "platform/db/Currency.h"
#include "platform/report/Document.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"

#include <QString>
#include <functional>
#include <vector>

namespace printing {

class ImpressoraTexto {
public:
    explicit ImpressoraTexto(const QString& titulo) : titulo_(titulo) {}

    int TamanhoQteLinhas = 66;
    int colunas = 80;
    int cpi = 10; // the default pitch
    bool Preview = true;
    bool UsaGerenciadorImpr = false;
    bool grafico = false; // "Grafico" printer kind (laser): printed through the print manager
    bool setupAntes = false; // the set-up dialog before the job is closed
    std::function<void()> OnNewPage;

    void Abrir();
    void Novapagina();
    void Imp(int linha, int coluna, const QString& texto) { ImpF(linha, coluna, texto, 0); }
    void ImpF(int linha, int coluna, const QString& texto, unsigned fonte);
    // Ending at the column / centred on it, measured in the text's own type.
    void ImpD(int linha, int coluna, const QString& texto, unsigned fonte);
    void ImpC(int linha, int coluna, const QString& texto, unsigned fonte);
    void ImpVal(int linha, int coluna, const QString& mascara, Currency valor, unsigned fonte);
    void impBox(int linha, int coluna, const QString& moldura);

    // The job as a text report (complete after Fechar, or built on demand).
    report::Document documento() const;
    // Ends the job and hands it to the preview (Preview on) or the printer; a printer failure is shown.
    void Fechar();
    bool aberto() const { return aberto_; }
    int paginas() const { return int(paginas_.size()); }

    // The type flags of the printer as the text report's styles.
    static unsigned estilo(unsigned fonte);

    // Where a closed job goes; tests install their own to read it (preview tells the road).
    using Saida = std::function<void(const report::Document&, const report::PrintOptions&, bool preview)>;
    static void definirSaida(Saida s);
    // Hands a finished document to that road: the preview, or the printer (a failure is shown).
    static void entregar(const report::Document& d, const report::PrintOptions& opcoes, bool preview);

private:
    enum class Tipo { Esquerda, Direita, Centro, Moldura };
    struct Texto {
        Tipo tipo;
        int linha;
        int coluna;
        QString texto;
        unsigned fonte;
    };
    QString titulo_;
    bool aberto_ = false;
    std::vector<std::vector<Texto>> paginas_;
};

} // namespace printing
