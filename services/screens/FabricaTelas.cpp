/*
 * Small helpers for the factory windows: access to two data modules' connections, uniform buttons
 * and grids, and extraction of a branch code or a single row.
 */
#include "services/screens/FabricaTelas.h"

#include "core/DataModules.h"
#include "platform/ui/Form.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QPushButton>
#include <QTableView>

namespace fabrica {

Connection& conexaoMaterias() { return _dm10().ConnecDm10; }
Connection& conexaoProducao() { return _dm11().ConnecDm11; }

// Trimming comes first, so leading blanks do not use up the five characters: "  00001 - X" gives
// "00001". Shorter text comes back whole.
QString filialDoTexto(const QString& texto) { return texto.trimmed().left(5); }

QPushButton* botaoFabrica(QWidget* pai, const char* nome, const QString& legenda, QLayout* l)
{
    QPushButton* b = ui::Form::botaoNomeado(pai, nome, legenda);
    // A null layout is allowed; the caller then places the button.
    if (l)
        l->addWidget(b);
    return b;
}

QTableView* gradeFabrica(QWidget* pai, const char* nome)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false); // Tab leaves the grid for the next control
    return g;
}

DataSet linhaDe(const DataSet& d, int linha)
{
    // The fields are copied before the range check, so an invalid row such as -1 still yields the
    // columns, with no rows.
    DataSet r(d.fields());
    if (linha < 0 || linha >= d.recordCount())
        return r;
    std::vector<QVariant> v;
    for (int i = 0; i < d.fieldCount(); ++i)
        v.push_back(d.value(linha, i));
    r.appendRow(std::move(v));
    return r;
}

} // namespace fabrica
