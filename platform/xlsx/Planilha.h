#pragma once
// A spreadsheet written to an .xlsx file: one sheet, text, number and date cells, columns as wide as
// their longest content (the spreadsheet program's auto-fit), at least the width set for them. Texts
// are stored as text cells, so codes keep their leading zeros; amounts and quantities as number cells
// (a spreadsheet sums them), dates as date cells (numbers shown as dd/mm/yyyy). A range may carry a
// cell format (font, size, bold, italic, colours), set before its cells are written; a row its height.
//
//   xlsx::Planilha p(caminho, "Produtos");
//   p.texto(0, 0, "CODIGO"); p.numero(1, 6, Currency::fromString(u"12.50"));
//   p.fechar();                                 // throws std::runtime_error when it cannot be saved

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace xlsx {

struct Formato {
    QString fonte;       // empty: the sheet's default
    double tamanho = 0;  // points; 0: the default
    bool negrito = false, italico = false;
    std::optional<unsigned> cor, fundo; // 0xRRGGBB; empty: none
};

class Planilha {
public:
    // Rows and columns are 0-based. Throws std::runtime_error when the file cannot be started.
    Planilha(const QString& caminho, const QString& nomeAba);
    ~Planilha();
    Planilha(const Planilha&) = delete;
    Planilha& operator=(const Planilha&) = delete;

    void texto(int linha, int coluna, const QString& valor);
    void numero(int linha, int coluna, Currency valor, int decimais = 2);
    // A number shown through a number format of the spreadsheet ('#,##0.00" %"'): the cell holds the
    // number, the format adds what is shown around it. `comoAparece` is the text shown, for the width.
    void numero(int linha, int coluna, Currency valor, const QString& formato, const QString& comoAparece);
    // A date cell shown as dd/mm/yyyy; an invalid date leaves the cell empty.
    void data(int linha, int coluna, const QDate& valor);
    // The format of the cells from (linha1, coluna1) to (linha2, coluna2), inclusive; the cells of the
    // range written afterwards take it, and those left empty are written blank with it. A later range
    // over the same cell wins.
    void formatar(int linha1, int coluna1, int linha2, int coluna2, const Formato& f);
    // The least width of a column in characters (a longer content widens it) and a row's height in points.
    void larguraColuna(int coluna, double caracteres);
    void alturaLinha(int linha, double pontos);
    // The workbook's title (its document properties), as the spreadsheet program shows it.
    void titulo(const QString& titulo);
    // Fits the columns and writes the file; throws std::runtime_error with the library's reason.
    void fechar();

private:
    void verificar(int erro, const char* operacao);
    void largura(int coluna, int caracteres);
    void* formatoNumero(const QString& codigo); // lxw_format* of a number format, made once
    struct Faixa;
    const Faixa* faixaDe(int linha, int coluna) const; // the last range over the cell, or null
    void* formatoDe(int linha, int coluna) const;      // lxw_format*, or null
    std::vector<Faixa> faixas_;
    std::vector<double> larguraFixa_;
    std::vector<std::pair<int, int>> escritas_;

    struct Estado;
    std::unique_ptr<Estado> e_;
    std::map<QString, void*> formatosNumero_;
    std::vector<int> larguras_;
    QString caminho_;
    QByteArray titulo_;
};

} // namespace xlsx
