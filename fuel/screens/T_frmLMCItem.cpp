/*
 * Shows one day's sheet of the fuel movement book and keeps its totals current. The first display
 * loads the day into dia_, lets the data layer complete the nozzle lines and pump price, and then
 * runs the save routine, which is also what fills the totals. Thus opening a sheet already saves
 * it. The screen does no arithmetic of its own: it sends the price and shows the figures returned.
 * Tanks, receipts and sales are entered in modal windows that receive dia_, so the day must be
 * loaded before they can open.
 */
#include "fuel/screens/T_frmLMCItem.h"

#include "core/DataModules.h"
#include "fuel/LeiturasLmc.h"
#include "fuel/Lmc.h"
#include "fuel/screens/LmcComum.h"
#include "fuel/screens/T_frmLmcRecebido.h"
#include "fuel/screens/T_frmLmcTanques.h"
#include "fuel/screens/T_frmlmcvendas.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace postos_telas;

namespace {

// Makes a box for a calculated figure: it cannot be typed in or reached with Tab, and changes only
// when the save routine writes to it.
QLineEdit* campoItem(QWidget* pai, const char* nome)
{
    QLineEdit* e = ui::Form::campoNomeado(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// Only lays out the widgets and remembers the id; the database is first used in primeiraExibicao,
// where a failure can be shown and the sheet blocked.
T_frmLMCItem::T_frmLMCItem(QWidget* parent, int lmcId) : ui::Form(parent), lmcId_(lmcId)
{
    setObjectName(QStringLiteral("T_frmLMCItem"));
    setWindowTitle(QStringLiteral("LMC - Folha do dia"));
    resize(720, 560);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Livro de Movimentação de Combustíveis (LMC)"), this));
    auto* cab = new QGridLayout;
    lblProduto = new QLabel(this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblData = new QLabel(this);
    lblData->setObjectName(QStringLiteral("lblData"));
    txtPrecoBomba = campoNomeado(this, "txtPrecoBomba", 12);
    txtPrecoBomba->setAlignment(Qt::AlignRight);
    ui::campoNumerico(txtPrecoBomba, ui::TipoNumero::Decimal);
    cab->addWidget(new QLabel(QStringLiteral("1 - Produto:"), this), 0, 0);
    cab->addWidget(lblProduto, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("2 - Data:"), this), 0, 2);
    cab->addWidget(lblData, 0, 3);
    cab->addWidget(new QLabel(QStringLiteral("Preço na bomba:"), this), 1, 0);
    cab->addWidget(txtPrecoBomba, 1, 1);
    cab->setColumnStretch(1, 1);
    v->addLayout(cab);

    auto* grupo = new QGroupBox(this);
    auto* g = new QGridLayout(grupo);
    int linha = 0;
    // Adds one numbered line of the sheet. linha is captured by reference, so each call moves on
    // to the next row and the order of the calls is the order on screen. A null button marks a
    // figure that follows from other lines and has no window of its own.
    const auto adicionar = [&](const QString& rotulo, QLineEdit* campo, QPushButton* botao) {
        g->addWidget(new QLabel(rotulo, grupo), linha, 0);
        g->addWidget(campo, linha, 1);
        if (botao)
            g->addWidget(botao, linha, 2);
        ++linha;
    };
    btnInformarAbertura = botaoNomeado(grupo, "btnInformarAbertura", QStringLiteral("Informar"));
    btnInformarRecebido = botaoNomeado(grupo, "btnInformarRecebido", QStringLiteral("Informar"));
    btnInformarVendas = botaoNomeado(grupo, "btnInformarVendas", QStringLiteral("Informar"));
    btnInformarFechamento = botaoNomeado(grupo, "btnInformarFechamento", QStringLiteral("Informar"));
    txtEstoqueAbertura = campoItem(grupo, "txtEstoqueAbertura");
    txtTotalRecebido = campoItem(grupo, "txtTotalRecebido");
    txtVolumeDisponivel = campoItem(grupo, "txtVolumeDisponivel");
    txtVendasDia = campoItem(grupo, "txtVendasDia");
    txtEstoqueEscritural = campoItem(grupo, "txtEstoqueEscritural");
    txtEstoqueFechamento = campoItem(grupo, "txtEstoqueFechamento");
    txtPerdasSobras = campoItem(grupo, "txtPerdasSobras");
    txtValorVendas = campoItem(grupo, "txtValorVendas");
    // By the captions, an opening stock of 10000 plus 5000 received gives 15000 available; 3000
    // sold leaves 12000 in the books. A measured closing stock of 11980 then gives -20, a loss. At
    // a pump price of 5.00 the sales are worth 15000.
    adicionar(QStringLiteral("3.1 - Estoque de Abertura (medição no início do dia)"), txtEstoqueAbertura, btnInformarAbertura);
    adicionar(QStringLiteral("4.3 - Total Recebido"), txtTotalRecebido, btnInformarRecebido);
    adicionar(QStringLiteral("4.4 - Volume Disponível (3.1 + 4.3)"), txtVolumeDisponivel, nullptr);
    adicionar(QStringLiteral("5.7 - Vendas no dia"), txtVendasDia, btnInformarVendas);
    adicionar(QStringLiteral("6 - Estoque Escritural (4.4 - 5.7)"), txtEstoqueEscritural, nullptr);
    adicionar(QStringLiteral("7 - Estoque de Fechamento"), txtEstoqueFechamento, btnInformarFechamento);
    adicionar(QStringLiteral("8 - Perdas (-) / Sobras (+) (7 - 6)"), txtPerdasSobras, nullptr);
    adicionar(QStringLiteral("10.1 - Valor das Vendas (5.7 x Preço na bomba)"), txtValorVendas, nullptr);
    v->addWidget(grupo);

    auto* restr = new QHBoxLayout;
    restr->addWidget(new QLabel(QStringLiteral("Restrições:"), this));
    lblRestricoes = new QLabel(this);
    lblRestricoes->setObjectName(QStringLiteral("lblRestricoes"));
    lblRestricoes->setWordWrap(true);
    // palette() hands out a read-only reference, so a copy is recoloured and takes effect only
    // once it is set back.
    QPalette p = lblRestricoes->palette();
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblRestricoes->setPalette(p);
    restr->addWidget(lblRestricoes, 1);
    v->addLayout(restr);
    v->addStretch();

    auto* botoes = new QHBoxLayout;
    btnSalvar = botaoNomeado(this, "btnSalvar", QStringLiteral("Salvar"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    // Each call places the second widget after the first, so the pairs must form an unbroken chain
    // in this order. Without it, focus would follow the order of creation, which puts the entry
    // buttons before the price's neighbours are settled.
    setTabOrder(txtPrecoBomba, btnInformarAbertura);
    setTabOrder(btnInformarAbertura, btnInformarRecebido);
    setTabOrder(btnInformarRecebido, btnInformarVendas);
    setTabOrder(btnInformarVendas, btnInformarFechamento);
    setTabOrder(btnInformarFechamento, btnSalvar);
    setTabOrder(btnSalvar, btnSair);

    connect(btnSalvar, &QPushButton::clicked, this, &T_frmLMCItem::btnSalvarClick);
    // Opening and closing stock share one slot, since both are entered in the same tank window.
    connect(btnInformarAbertura, &QPushButton::clicked, this, &T_frmLMCItem::btnInformarTanquesClick);
    connect(btnInformarFechamento, &QPushButton::clicked, this, &T_frmLMCItem::btnInformarTanquesClick);
    connect(btnInformarRecebido, &QPushButton::clicked, this, &T_frmLMCItem::btnInformarRecebidoClick);
    connect(btnInformarVendas, &QPushButton::clicked, this, &T_frmLMCItem::btnInformarVendasClick);
    // Leaving does not save; a price typed since the last save is dropped.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
}

// Loads the day and brings the sheet up to date. The steps run inside comErroMostrado, whose
// result tells whether they all finished.
void T_frmLMCItem::primeiraExibicao()
{
    const bool leu = ui::comErroMostrado([this] {
        const DataSet d = postos::diaLMC(_dmp().ConnecDmp, lmcId_);
        // An id without a row is raised as an error, so it takes the same path as a database
        // failure: message shown, sheet blocked.
        if (d.isEmpty())
            throw DbError(0, QStringLiteral("O dia %1 do LMC não existe mais.").arg(lmcId_));
        dia_ = {lmcId_, d.field(0, QStringLiteral("codigoproduto")).asString(), d.field(0, QStringLiteral("data")).asDate()};
        lblProduto->setText(dia_.codigoProduto + QStringLiteral(" - ") + d.field(0, QStringLiteral("descricao")).asString());
        lblData->setText(dia_.data.toString(QStringLiteral("dd/MM/yyyy")));
        // The nozzle lines and the pump price the station's own records give, before the first save.
        txtPrecoBomba->setText(postos::completarFolhaLMC(_dmp().ConnecDmp, lmcId_).format(u"##0.000"));
    });
    // Without a loaded day, dia_ is not filled, so saving and the entry windows are shut off and
    // only Sair remains.
    if (!leu) {
        for (QPushButton* b : {btnSalvar, btnInformarAbertura, btnInformarRecebido, btnInformarVendas, btnInformarFechamento})
            b->setEnabled(false);
        btnSair->setFocus();
        return;
    }
    // Runs after the price is in its field, because the save reads it from there; called sooner,
    // it would work from an empty price.
    btnSalvarClick();
    txtPrecoBomba->setFocus();
}

// Saves the sheet with the typed price and shows the totals and restrictions that come back. If
// the save throws, the earlier figures stay on screen, since the fields are written only after it
// returns.
void T_frmLMCItem::btnSalvarClick()
{
    ui::comErroMostrado([this] {
        const postos::FolhaSalva f = postos::salvarFolhaLMC(_dmp().ConnecDmp, lmcId_, volumeDoCampo(txtPrecoBomba));
        const postos::TotaisFolhaLmc& t = f.totais;
        mostrarVolume(txtEstoqueAbertura, t.estoqueAbertura);
        mostrarVolume(txtTotalRecebido, t.totalRecebido);
        mostrarVolume(txtVolumeDisponivel, t.volumeDisponivel);
        mostrarVolume(txtVendasDia, t.vendasDia);
        mostrarVolume(txtEstoqueEscritural, t.estoqueEscritural);
        mostrarVolume(txtEstoqueFechamento, t.estoqueFechamento);
        mostrarVolume(txtPerdasSobras, t.perdasSobras);
        txtValorVendas->setText(t.valorVendas.format(u"#,##0.00", QLatin1Char(','), QLatin1Char('.')));
        // Rewrites the typed price in the sheet's own form, with three decimals.
        txtPrecoBomba->setText(volumeDoCampo(txtPrecoBomba).format(u"##0.000"));
        lblRestricoes->setText(f.restricoes);
        // The callback is optional and runs once the new figures are displayed, with its errors
        // handled like those of the save.
        if (aoSalvar)
            aoSalvar();
        _dmp().ConnecDmp.close();
    });
}

// The window lives on the stack, which works because showModal holds this method until it closes;
// the receipts and sales windows rely on the same.
void T_frmLMCItem::btnInformarTanquesClick()
{
    T_frmLmcTanques f(this, dia_);
    f.showModal();
}

void T_frmLMCItem::btnInformarRecebidoClick()
{
    T_frmLmcRecebido f(this, dia_);
    f.showModal();
}

void T_frmLMCItem::btnInformarVendasClick()
{
    T_frmlmcvendas f(this, dia_);
    f.showModal();
}
