#pragma once
// The printed inventory book "INVENTÁRIO DE PRODUTOS": every item of the inventory with a positive
// quantity, by description, 53 items a page, with its own page head and foot (page number and the
// page's total) and the end lines (items listed and the inventory total). Accents are printed
// without their marks. The report goes to the preview.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "tax_files/Inventario.h"

#include <QDate>
#include <QTime>

class QWidget;

namespace livro {

struct CabecalhoLivro {
    QString fantasia;
    QString cnpj;
    QString inscricao;
    QString dataImpressao; // the print-date box's text
    QTime hora;
    QString operador;
    QString rodape; // program title " - " version
};

// The book of the items (already in description order) with the screen's "Total :".
report::TextReport livroInventario(const CabecalhoLivro& cab, const DataSet& itens, Currency totalInventario);

// The items the book prints.
DataSet itensDoLivro(Connection& c, const inventario::Chave& k);

// Reads and shows the book of the inventory for the logged-in branch.
void imprimirLivro(QWidget* dono, const inventario::Chave& k, const QDate& data, Currency totalInventario);

} // namespace livro
