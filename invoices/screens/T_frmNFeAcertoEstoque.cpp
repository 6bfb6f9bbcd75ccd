/*
 * Loads stock corrections of a period as the items of an invoice that is open in T_frmNotaFiscal.
 * btnPesquisarClick does the work: notas::carregarAcertos prepares the items under the current
 * station, the grid shows them as read back from vendas, and the invoice form receives its type,
 * the direction and the period. Confirming only closes this form, since the invoice has been set
 * by then. The direction and the dates are read at the moment of the search, so changing them
 * afterwards has no effect until the next one.
 */
#include "invoices/screens/T_frmNFeAcertoEstoque.h"

#include "core/DataModules.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "invoices/AjusteEstoque.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QDateEdit* dataAcerto(const char* nome)
{
    auto* d = new QDateEdit;
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// nota is kept as a plain pointer and used unchecked in btnPesquisarClick, so it must not be null
// and must outlive this form. It is not owned here.
T_frmNFeAcertoEstoque::T_frmNFeAcertoEstoque(T_frmNotaFiscal* nota, QWidget* parent) : ui::Form(parent), nota_(nota)
{
    setObjectName(QStringLiteral("T_frmNFeAcertoEstoque"));
    setWindowTitle(QStringLiteral("Ajuste Fiscal de acerto do Estoque"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(QStringLiteral("Período:"));
    auto* lp = new QHBoxLayout(periodo);
    dataInicial = dataAcerto("dataInicial");
    dataFinal = dataAcerto("dataFinal");
    lp->addWidget(dataInicial);
    lp->addWidget(dataFinal);
    topo->addWidget(periodo);
    auto* tipo = new QGroupBox;
    auto* lt = new QVBoxLayout(tipo);
    rdPerdas = new QRadioButton(QStringLiteral("Acerto de Perdas ( - Saídas)"));
    rdPerdas->setObjectName(QStringLiteral("rdPerdas"));
    // No signal of the two radio buttons is connected; btnPesquisarClick reads the choice. As they
    // share a parent, checking one clears the other.
    rdPerdas->setChecked(true);
    rdAjuste = new QRadioButton(QStringLiteral("Acerto de Ajuste (+ Entradas)"));
    rdAjuste->setObjectName(QStringLiteral("rdAjuste"));
    lt->addWidget(rdPerdas);
    lt->addWidget(rdAjuste);
    lt->addWidget(new QLabel(QStringLiteral("Use CFOP adequado para cada uma das situações")));
    topo->addWidget(tipo);
    chkTodos = new QCheckBox(QStringLiteral("Todos os ajustes"));
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    topo->addWidget(chkTodos);
    btnPesquisar = ui::Form::botaoNomeado(nullptr, "btnPesquisar", QStringLiteral("&Pesquisar"));
    topo->addWidget(btnPesquisar);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    itens_ = new DataSetModel(this);
    itens_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cód.:")},
                        {QStringLiteral("quantidade"), QStringLiteral("Qtd"), QStringLiteral("##0.000")},
                        {QStringLiteral("produto"), QStringLiteral("Descrição")},
                        {QStringLiteral("preco"), QStringLiteral("Preço"), QStringLiteral("#,##0.00")},
                        {QStringLiteral("total"), QStringLiteral("Total"), QStringLiteral("#,##0.00")},
                        {QStringLiteral("icms"), QStringLiteral("Icms")},
                        {QStringLiteral("cfop"), QStringLiteral("CFOP")},
                        {QStringLiteral("tributacao"), QStringLiteral("Tributação")},
                        {QStringLiteral("codigofiscal"), QStringLiteral("CF")},
                        {QStringLiteral("ipi"), QStringLiteral("ipi")}});
    DBGrid1->setModel(itens_);
    ui::setupGrid(DBGrid1);
    // The grid is for viewing only here, so Tab passes from the search button to Confirmar.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(DBGrid1, 1);

    btnConfirmar = ui::Form::botaoNomeado(nullptr, "btnConfirmar", QStringLiteral("&Confirmar"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnConfirmar);
    raiz->addLayout(rodape);
    resize(760, 420);

    connect(chkTodos, &QCheckBox::toggled, this, &T_frmNFeAcertoEstoque::chkTodosClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &T_frmNFeAcertoEstoque::btnPesquisarClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

void T_frmNFeAcertoEstoque::primeiraExibicao()
{
    FormShow();
}

void T_frmNFeAcertoEstoque::FormShow()
{
    // The clock is read once, so both fields get the same day even around midnight.
    const QDate hoje = relogio::agora().date();
    dataInicial->setDate(hoje);
    dataFinal->setDate(hoje);
    dataInicial->setFocus();
}

// Ticking the box writes the widest period into the fields and locks them; disabled fields still
// return their dates to the search. Unticking only unlocks them, and the wide period stays until
// it is edited.
void T_frmNFeAcertoEstoque::chkTodosClick()
{
    if (chkTodos->isChecked()) {
        dataInicial->setDate(notas::inicioTodosAjustes);
        dataFinal->setDate(notas::fimTodosAjustes);
    }
    dataInicial->setEnabled(!chkTodos->isChecked());
    dataFinal->setEnabled(!chkTodos->isChecked());
}

// The direction is read once and serves both the load and the invoice. With rdAjuste checked,
// perdas is false: TipoAcerto::Ajuste is loaded, AcertoPerdas becomes false and AcertoAjuste true.
void T_frmNFeAcertoEstoque::btnPesquisarClick()
{
    const bool perdas = rdPerdas->isChecked();
    ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        const Sessao s = sessaoAtual();
        notas::carregarAcertos(c, s, perdas ? notas::TipoAcerto::Perdas : notas::TipoAcerto::Ajuste,
                               dataInicial->date(), dataFinal->date());
        // Read after carregarAcertos so that the new items are included. The rows of a station are
        // those whose id is its estacao. sqlCamposItensVenda has to end where the table name
        // follows.
        itens_->setDataSet(c.select(sqlCamposItensVenda + QStringLiteral(" vendas where id=:e order by nrcontrole"),
                                    {{QStringLiteral("e"), s.estacao}}));
    });
    // The exit type is used for both directions. findText gives -1 when the entry is missing, and
    // the current type is then kept.
    const int i = nota_->cboTipo->findText(QStringLiteral("1-Saida"));
    if (i >= 0)
        nota_->cboTipo->setCurrentIndex(i);
    // Called directly because setCurrentIndex signals no change when the exit type was already
    // current.
    nota_->cboTipoChange();
    nota_->cboTipo->setEnabled(false);
    nota_->AcertoPerdas = perdas;
    nota_->AcertoAjuste = !perdas;
    // Must be the period used for the load, because the recording of the invoice marks the
    // corrections by it.
    nota_->dataInicialAjuste = dataInicial->date();
    nota_->dataFinalAjuste = dataFinal->date();
    if (itens_->rowCount() > 0)
        DBGrid1->selectRow(0);
}
