#pragma once
// A spreadsheet written to an .xlsx file: one sheet, text and number cells, columns as wide as their
// longest text (the spreadsheet program's auto-fit). Texts are stored as text cells, so codes keep
// their leading zeros; numbers as numbers.
//
//   xlsx::Planilha p(caminho, "Produtos");
//   p.texto(0, 0, "CODIGO"); p.numero(1, 6, Currency::fromString(u"12.50"));
//   p.fechar();                                 // throws std::runtime_error when it cannot be saved

#include "platform/db/Currency.h"

#include <QString>
#include <memory>
#include <vector>

namespace xlsx {

class Planilha {
public:
    // Rows and columns are 0-based. Throws std::runtime_error when the file cannot be started.
    Planilha(const QString& caminho, const QString& nomeAba);
    ~Planilha();
    Planilha(const Planilha&) = delete;
    Planilha& operator=(const Planilha&) = delete;

    void texto(int linha, int coluna, const QString& valor);
    void numero(int linha, int coluna, Currency valor, int decimais = 2);
    // The workbook's title (its document properties), as the spreadsheet program shows it.
    void titulo(const QString& titulo);
    // Fits the columns and writes the file; throws std::runtime_error with the library's reason.
    void fechar();

private:
    void verificar(int erro, const char* operacao);
    void largura(int coluna, int caracteres);

    struct Estado;
    std::unique_ptr<Estado> e_;
    std::vector<int> larguras_;
    QString caminho_;
    QByteArray titulo_;
};

} // namespace xlsx
