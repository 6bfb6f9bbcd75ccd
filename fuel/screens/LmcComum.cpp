/*
 * Builds the controls the LMC windows have in common and holds the small rules for using them. A
 * window creates its grid, buttons and line panel here, then calls mostrarPainel to switch between
 * grid and panel, and linhaAtual to learn which record the operator means. Volumes pass between
 * fields and Currency through volumeDoCampo and mostrarVolume.
 */
#include "fuel/screens/LmcComum.h"

#include "fuel/FolhaLmc.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"

#include "platform/ui/ErroAplicacao.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace postos_telas {

void recarregarAoEntrar(QComboBox* lista, std::function<QStringList()> itens)
{
    new ui::EntradaNoCampo(lista, [lista, itens = std::move(itens)] {
        ui::comErroMostrado([&] {
            // Fetched before the list is cleared: if itens() throws, the lines below are skipped
            // and the old items stay.
            const QStringList novos = itens();
            const QString atual = lista->currentText();
            lista->clear();
            lista->addItems(novos);
            // Filling an emptied list can select its first item, so the choice is set again by its
            // text. If that text is gone, findText gives -1 and nothing is selected.
            lista->setCurrentIndex(lista->findText(atual));
        });
    });
}

BotoesGrade botoesDaGrade(QWidget* janela, QBoxLayout* coluna)
{
    const BotoesGrade b{ui::Form::botaoNomeado(janela, "btnIncluir", QStringLiteral("&Incluir")),
                        ui::Form::botaoNomeado(janela, "btnAlterar", QStringLiteral("&Alterar")),
                        ui::Form::botaoNomeado(janela, "btnExcluir", QStringLiteral("&Excluir")),
                        ui::Form::botaoNomeado(janela, "btnSair", QStringLiteral("&Sair"))};
    auto* linha = new QHBoxLayout;
    for (QPushButton* botao : {b.incluir, b.alterar, b.excluir})
        linha->addWidget(botao);
    linha->addStretch();
    linha->addWidget(b.sair);
    coluna->addLayout(linha);
    return b;
}

// The two buttons come back through the reference parameters; the caller connects their clicks.
void botoesDoPainel(QWidget* painel, QFormLayout* campos, QPushButton*& ok, QPushButton*& cancelar)
{
    auto* linha = new QHBoxLayout;
    ok = ui::Form::botaoNomeado(painel, "btnOk", QStringLiteral("OK"));
    cancelar = ui::Form::botaoNomeado(painel, "btnCancelar", QStringLiteral("Cancelar"));
    linha->addWidget(ok);
    linha->addWidget(cancelar);
    campos->addRow(linha);
}

void mostrarPainel(QWidget* painel, bool abrir, std::initializer_list<QPushButton*> botoes, QWidget* grade)
{
    painel->setVisible(abrir);
    for (QPushButton* b : botoes)
        b->setEnabled(!abrir);
    // The focus is given back after the panel has been hidden, so it does not stay on a control
    // that is no longer visible.
    if (!abrir)
        grade->setFocus();
}

QLineEdit* campoVolume(QWidget* pai, const char* nome, bool comSinal)
{
    QLineEdit* e = ui::Form::campoNomeado(pai, nome, 16);
    e->setAlignment(Qt::AlignRight);
    ui::campoNumerico(e, comSinal ? ui::TipoNumero::ComSinal : ui::TipoNumero::Decimal);
    // Starts at zero, so an untouched field already reads as a volume.
    e->setText(QStringLiteral("0"));
    return e;
}

Currency volumeDoCampo(const QLineEdit* campo)
{
    return ui::valorDoCampo(campo);
}

void mostrarVolume(QLineEdit* campo, Currency v)
{
    campo->setText(postos::textoVolume(v));
}

QTableView* gradeLinhas(QWidget* pai, const char* nome, DataSetModel* modelo, std::vector<DataSetModel::Column> colunas)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    modelo->setColumns(std::move(colunas));
    g->setModel(modelo);
    ui::setupGrid(g);
    // Tab leaves the grid for the window's next control.
    g->setTabKeyNavigation(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

int linhaAtual(const QTableView* grade, const DataSet& dados)
{
    // The cursor row is also checked against the data, because the two may differ after a reload:
    // with three records, row 3 gives -1. Callers can use a result of 0 or more as a record index
    // directly.
    const int l = grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
    return l >= 0 && l < dados.recordCount() ? l : -1;
}

} // namespace postos_telas
