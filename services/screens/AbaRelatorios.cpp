/*
 * Turns the choices on the tab into a report of services, quotations or production. Printing reads
 * the controls through filtro, runs the query for the chosen kind, asks for a title and passes the
 * rows to the matching report builder. The choices depend on one another, and atualizarHabilitados
 * keeps them consistent; it has to run after a change to the document kind or the production box,
 * and it also runs when the tab is shown. The combos fill their lists through callbacks,
 * separately from printing.
 */
#include "services/screens/AbaRelatorios.h"

#include "core/DataModules.h"
#include "services/screens/CamposOficina.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/MolduraSessao.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/SaidaDoCampo.h"
#include "services/Gerencia.h"
#include "services/screens/RelatoriosOficinaImpressao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The parent and the layout are separate arguments because they do different jobs: the parent
// decides which radios exclude each other, the layout only places them. One radio per box is
// created with marcado true, so each box starts with a choice.
QRadioButton* radio(QWidget* pai, QLayout* l, const char* nome, const QString& texto, bool marcado = false)
{
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QLatin1String(nome));
    r->setChecked(marcado);
    l->addWidget(r);
    return r;
}

QComboBox* combo(QWidget* pai, QLayout* l, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(200);
    c->setEnabled(false);
    l->addWidget(c);
    return c;
}

} // namespace

AbaRelatorios::AbaRelatorios(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabRelatorios"));
    auto* v = new QVBoxLayout(this);
    auto* simples = new QGroupBox(QStringLiteral("Relação Simples"), this);
    auto* g = new QGridLayout(simples);

    auto* tipo = new QGroupBox(QString(), simples);
    auto* tl = new QHBoxLayout(tipo);
    rdServicos = radio(tipo, tl, "rdServicos", QStringLiteral("Serviços"), true);
    rdOrcamentos = radio(tipo, tl, "rdOrcamentos", QStringLiteral("Orçamentos"));
    tl->addStretch();
    g->addWidget(tipo, 0, 0);

    auto* sit = new QGroupBox(QStringLiteral(" Situação "), simples);
    auto* sl = new QHBoxLayout(sit);
    rdSitTodas = radio(sit, sl, "rdSitTodas", QStringLiteral("Todas"), true);
    rdSitAbertas = radio(sit, sl, "rdSitAbertas", QStringLiteral("Abertas"));
    rdSitFinalizadas = radio(sit, sl, "rdSitFinalizadas", QStringLiteral("Finalizadas"));
    sl->addStretch();
    g->addWidget(sit, 0, 1);

    auto* vend = new QGroupBox(QStringLiteral(" Vendedor "), simples);
    auto* vl = new QHBoxLayout(vend);
    rdVendTodos = radio(vend, vl, "rdVendTodos", QStringLiteral("Todos"), true);
    rdVendInformar = radio(vend, vl, "rdVendInformar", QStringLiteral("Informar"));
    cbovendedorrel = combo(vend, vl, "cbovendedorrel");
    g->addWidget(vend, 1, 0);

    auto* per = new QGroupBox(QStringLiteral(" Periodização "), simples);
    auto* pl = new QHBoxLayout(per);
    rdPerAbertura = radio(per, pl, "rdPerAbertura", QStringLiteral("Abertura"), true);
    rdPerFinalizacao = radio(per, pl, "rdPerFinalizacao", QStringLiteral("Finalização"));
    rdPerEntrega = radio(per, pl, "rdPerEntrega", QStringLiteral("Entrega"));
    pl->addWidget(new QLabel(QStringLiteral("Início"), per));
    dtInicio = oficina::campoDataHoje(per, "dtInicio");
    pl->addWidget(dtInicio);
    pl->addWidget(new QLabel(QStringLiteral("Fim"), per));
    dtFim = oficina::campoDataHoje(per, "dtFim");
    pl->addWidget(dtFim);
    pl->addStretch();
    g->addWidget(per, 1, 1);

    auto* resp = new QGroupBox(QStringLiteral(" Usuário"), simples);
    auto* rl = new QHBoxLayout(resp);
    rdRespTodos = radio(resp, rl, "rdRespTodos", QStringLiteral("Todos"), true);
    rdRespInformar = radio(resp, rl, "rdRespInformar", QStringLiteral("Informar"));
    cboresponsavelrel = combo(resp, rl, "cboresponsavelrel");
    g->addWidget(resp, 2, 0);

    // Kept as a member, unlike most of the boxes, because atualizarHabilitados switches it on and
    // off as a whole.
    grpEntrega = new QGroupBox(QStringLiteral(" Entrega / Funcionário"), simples);
    auto* el = new QHBoxLayout(grpEntrega);
    rdEntTodos = radio(grpEntrega, el, "rdEntTodos", QStringLiteral("Todos"), true);
    rdEntInformar = radio(grpEntrega, el, "rdEntInformar", QStringLiteral("Informar"));
    txtentregarel = combo(grpEntrega, el, "txtentregarel");
    g->addWidget(grpEntrega, 2, 1);

    auto* prod = new QHBoxLayout;
    chkProducao = new QCheckBox(QStringLiteral("Relatório de produção"), simples);
    chkProducao->setObjectName(QStringLiteral("chkProducao"));
    prod->addWidget(chkProducao);
    grpTipoProducao = new QGroupBox(QStringLiteral("Tipo rel. de produção"), simples);
    auto* tpl = new QHBoxLayout(grpTipoProducao);
    rdAnalitico = radio(grpTipoProducao, tpl, "rdAnalitico", QStringLiteral("Analítico"), true);
    rdSintetico = radio(grpTipoProducao, tpl, "rdSintetico", QStringLiteral("Sintético"));
    tpl->addStretch();
    // Matches the production box, which starts unticked.
    grpTipoProducao->setEnabled(false);
    prod->addWidget(grpTipoProducao);
    prod->addStretch();
    g->addLayout(prod, 3, 0, 1, 2);
    v->addWidget(simples);
    btnImprimir = ui::Form::botaoNomeado(this, "btnImprimirRel", QStringLiteral("&Imprimir"));
    v->addWidget(btnImprimir, 0, Qt::AlignLeft);
    v->addStretch();

    // The radios of one group are exclusive within their box; the document kind's box too.
    for (auto [todos, informar, c] : {std::tuple{rdVendTodos, rdVendInformar, cbovendedorrel},
                                      std::tuple{rdRespTodos, rdRespInformar, cboresponsavelrel},
                                      std::tuple{rdEntTodos, rdEntInformar, txtentregarel}}) {
        // A plain copy of the pointer is captured because a structured binding cannot be captured
        // by a lambda before C++20.
        QComboBox* alvo = c;
        connect(informar, &QRadioButton::toggled, this, [alvo](bool on) { alvo->setEnabled(on); });
    }
    // The query sits in a callback and reads glb_filial when it runs, so the list follows the
    // branch current at that moment and not the one current when the tab was built.
    new ui::EntradaNoCampo(cbovendedorrel, [this] {
        ui::comErroMostrado([&] { ui::encherLista(cbovendedorrel, oficina::vendedoresAtivos(oficina::conexaoOficina(), glb_filial)); });
    });
    new ui::EntradaNoCampo(cboresponsavelrel, [this] {
        ui::comErroMostrado(
            [&] { ui::encherLista(cboresponsavelrel, oficina::operadoresDaFilial(oficina::conexaoOficina(), glb_filial)); });
    });
    new ui::EntradaNoCampo(txtentregarel, [this] {
        ui::comErroMostrado(
            [&] { ui::encherLista(txtentregarel, oficina::funcionariosPrimeiroNome(oficina::conexaoOficina(), glb_filial)); });
    });
    // The clicked signal comes from the user's action and not from setChecked, so changing the box
    // in code would need its own call to chkProducaoClick. The toggled signal used for
    // rdOrcamentos also covers changes made in code.
    connect(chkProducao, &QCheckBox::clicked, this, &AbaRelatorios::chkProducaoClick);
    connect(rdOrcamentos, &QRadioButton::toggled, this, [this] { atualizarHabilitados(); });
    connect(btnImprimir, &QPushButton::clicked, this, &AbaRelatorios::btnImprimirClick);
}

void AbaRelatorios::mostrarAba()
{
    atualizarHabilitados();
    rdServicos->setFocus();
}

// Production excludes quotations, and quotations exclude everything about delivery. Enabling
// grpEntrega again does not wake a combo that was disabled on its own: in Qt it stays disabled
// until "Informar" is chosen.
void AbaRelatorios::atualizarHabilitados()
{
    const bool orc = rdOrcamentos->isChecked();
    rdOrcamentos->setEnabled(!chkProducao->isChecked());
    rdPerEntrega->setEnabled(!orc);
    // A disabled radio can still be checked, and filtro would read it. With "Entrega" selected,
    // switching to quotations therefore moves the period to "Abertura"; returning to services does
    // not restore it.
    if (orc && rdPerEntrega->isChecked())
        rdPerAbertura->setChecked(true);
    grpEntrega->setEnabled(!orc);
    grpTipoProducao->setEnabled(chkProducao->isChecked());
}

// Runs on ticking and on unticking alike, so the seller and user texts are cleared both ways.
void AbaRelatorios::chkProducaoClick()
{
    cbovendedorrel->setEditText(QString());
    cboresponsavelrel->setEditText(QString());
    // Must come before the refresh, which disables "Orçamentos" under production; otherwise that
    // radio could stay selected while greyed out.
    rdServicos->setChecked(true);
    atualizarHabilitados();
}

oficina::FiltroRelatorio AbaRelatorios::filtro() const
{
    oficina::FiltroRelatorio f;
    f.orcamentos = rdOrcamentos->isChecked() && !chkProducao->isChecked();
    f.situacao = rdSitAbertas->isChecked()       ? oficina::FiltroRelatorio::Situacao::Abertas
                 : rdSitFinalizadas->isChecked() ? oficina::FiltroRelatorio::Situacao::Finalizadas
                                                 : oficina::FiltroRelatorio::Situacao::Todas;
    if (rdVendInformar->isChecked())
        f.vendedor = cbovendedorrel->currentText();
    if (rdRespInformar->isChecked())
        f.responsavel = cboresponsavelrel->currentText();
    // The delivery radio may remain on "Informar" while its box is disabled for quotations, so the
    // document kind is tested too. With quotations selected, a name left in the combo does not
    // reach the filter.
    if (rdEntInformar->isChecked() && !f.orcamentos)
        f.entrega = txtentregarel->currentText();
    f.periodo = rdPerFinalizacao->isChecked() ? oficina::FiltroRelatorio::Periodo::Finalizacao
                : rdPerEntrega->isChecked()   ? oficina::FiltroRelatorio::Periodo::Entrega
                                              : oficina::FiltroRelatorio::Periodo::Abertura;
    f.inicio = dtInicio->date();
    f.fim = dtFim->date();
    return f;
}

void AbaRelatorios::btnImprimirClick()
{
    TextosRelatorioOficina t;
    t.filtro = filtro();
    t.moldura = molduraDaSessao(QString(), glb_filial);
    // Has to follow the assignment of the whole frame, which would overwrite it.
    t.moldura.acentos = report::TextReport::Accents::Keep;
    const bool producao = chkProducao->isChecked();
    // Counts only together with production: "Sintético" left selected with the box unticked still
    // gives the plain list.
    const bool sintetico = producao && rdSintetico->isChecked();
    DataSet linhas;
    // The rows are fetched before the title is asked for, so a failed query ends here without the
    // user having typed one. An empty result is not a failure and goes on to the report.
    if (!ui::comErroMostrado([&] {
            if (!producao)
                linhas = oficina::listaDocumentos(oficina::conexaoOficina(), t.filtro, glb_filial);
            else if (sintetico)
                linhas = oficina::producaoSintetica(oficina::conexaoOficina(), t.filtro, glb_filial);
            else
                linhas = oficina::producaoAnalitica(oficina::conexaoOficina(), t.filtro, glb_filial);
        }))
        return;
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBoxTitulo"));
    caixa.setWindowTitle(QStringLiteral("Título para o relatório"));
    caixa.setLabelText(QStringLiteral("Digite o título"));
    caixa.setTextValue(QString());
    // Cancelling the box does not cancel the report; it only leaves the title as it was in t.
    if (ui::execModal(caixa) == QDialog::Accepted)
        t.titulo = caixa.textValue();
    // Tests the same two flags in the same order as the query above, because each builder is
    // paired with the rows of its own query. A new kind of report needs a branch in both places.
    const report::TextReport r = !producao  ? relatorioListaOficina(linhas, t)
                                 : sintetico ? relatorioProducaoSintetica(linhas, t)
                                             : relatorioProducaoAnalitica(linhas, t);
    mostrarRelatorioDaEstacao(r, this);
}
