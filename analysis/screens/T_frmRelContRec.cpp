/*
 * A four-page wizard gathers report options from its widgets and turns them into one filter for
 * the receivables query. mostrarPasso moves between pages and keeps ProximoPasso in step with the
 * page shown, while btAvancarClick checks and captures the current page before moving on. Some
 * choices are copied into members on the way (tiporel, diasAt, area, vend, sit, cid, classe,
 * Setor); the others are read from the widgets when filtro or resumo runs. On the last page
 * imprimir builds the filter once, refreshes interest, reads rows and totals, and shows the
 * printout. Database work runs inside ui::comErroMostrado, whose result decides whether the wizard
 * may go on.
 */
#include "analysis/screens/T_frmRelContRec.h"

#include "analysis/AtualizacaoReceber.h"
#include "analysis/FiltrosReceber.h"
#include "analysis/ListasReceber.h"
#include "analysis/screens/CamposRelatorio.h"
#include "analysis/screens/ImpressaoReceberCliente.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "platform/db/Connection.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

Connection& conexaoReceber()
{
    return _dm().ConnecDm;
}

// The object name is set beside the member so that the list can be found by name. The parent
// widget owns the list.
QComboBox* listaPasso(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setMinimumWidth(240);
    return c;
}

// Refills a list and keeps the entry chosen when it is still there (the first entry otherwise).
void encherPasso(QComboBox* c, const QStringList& itens)
{
    const QString atual = c->currentText();
    // Clearing and refilling would emit index changes for states that last only a moment, so
    // signals stay blocked until the function returns.
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(itens);
    // The match is on the whole text, case included. With "B" chosen and a new list of "", "A",
    // "B", index 2 is kept; if "B" is gone, findText gives -1 and entry 0 is taken. An empty list
    // stays without a selection.
    const int i = c->findText(atual);
    c->setCurrentIndex(i >= 0 ? i : 0);
}

QString ouTodosPasso(const QString& valor, const char* todos)
{
    return valor.isEmpty() ? QLatin1String(todos) : valor;
}

} // namespace

// Builds all four pages once and connects them afterwards. Pages must be added to paginas in step
// order, because mostrarPasso finds a page by its position. No list is read from the database
// here; that waits for FormShow, encherFiltros and cboOperadorEnter.
T_frmRelContRec::T_frmRelContRec(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRelContRec"));
    setWindowTitle(QStringLiteral("Relatório de Contas à Receber"));
    // The date is taken once, so the default period and the filter's reference day agree even if
    // the window stays open past midnight.
    hoje = relogio::agora().date();
    auto* raiz = new QVBoxLayout(this);
    lblPasso = ui::Form::rotuloTitulo(QStringLiteral("Assistente de Relatório - Passo 1"), this);
    raiz->addWidget(lblPasso);
    paginas = new QStackedWidget(this);
    raiz->addWidget(paginas, 1);

    // Step 1: the kind of report.
    auto* p1 = new QWidget(paginas);
    auto* v1 = new QVBoxLayout(p1);
    auto* tipos = new QGroupBox(QStringLiteral("Tipos de relatório"), p1);
    auto* vt = new QVBoxLayout(tipos);
    rbGeral = new QRadioButton(QStringLiteral("Geral"), tipos);
    rbAtrasados = new QRadioButton(QStringLiteral("Atrasados"), tipos);
    rbPeriodo = new QRadioButton(QStringLiteral("Período"), tipos);
    rbGeral->setObjectName(QStringLiteral("rbGeral"));
    rbAtrasados->setObjectName(QStringLiteral("rbAtrasados"));
    rbPeriodo->setObjectName(QStringLiteral("rbPeriodo"));
    rbGeral->setChecked(true);
    for (QRadioButton* b : {rbGeral, rbAtrasados, rbPeriodo})
        vt->addWidget(b);
    v1->addWidget(tipos);
    auto* hd = new QHBoxLayout;
    lblDias = new QLabel(QStringLiteral("Digite a quantidade de dias em atraso:"), p1);
    txtDias = ui::Form::campoNomeado(p1, "txtDias", 3);
    txtDias->setText(QStringLiteral("1"));
    txtDias->setMaximumWidth(60);
    // The validator only limits typing to three characters out of digits, dot and comma, and it
    // accepts an empty field. Conversion to a number happens in btAvancarClick, and the event
    // filter deals with the empty field.
    txtDias->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,3}")), txtDias));
    hd->addWidget(lblDias);
    hd->addWidget(txtDias);
    hd->addStretch();
    v1->addLayout(hd);
    PainelPeriodo = new QWidget(p1);
    auto* gp = new QGridLayout(PainelPeriodo);
    DataI = gerencial::campoData(PainelPeriodo, "DataI");
    DataF = gerencial::campoData(PainelPeriodo, "DataF");
    chkEmissao = new QCheckBox(QStringLiteral("Por data da emissão"), PainelPeriodo);
    gp->addWidget(new QLabel(QStringLiteral("Selecione o Período :"), PainelPeriodo), 0, 0, 1, 4);
    gp->addWidget(new QLabel(QStringLiteral("Data inicial"), PainelPeriodo), 1, 0);
    gp->addWidget(DataI, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Data final"), PainelPeriodo), 1, 2);
    gp->addWidget(DataF, 1, 3);
    gp->addWidget(chkEmissao, 2, 0, 1, 4);
    v1->addWidget(PainelPeriodo);
    v1->addStretch();
    paginas->addWidget(p1);

    // Step 2: the filters.
    auto* p2 = new QWidget(paginas);
    auto* v2 = new QVBoxLayout(p2);
    v2->addWidget(new QLabel(QStringLiteral("Escolha a filtragem dos dados..."), p2));
    auto* filtros = new QGroupBox(QStringLiteral("Tipos de filtro"), p2);
    auto* g2 = new QGridLayout(filtros);
    cboArea = listaPasso(filtros, "cboArea");
    cboVendedor = listaPasso(filtros, "cboVendedor");
    cboSituacao = listaPasso(filtros, "cboSituacao");
    chkExceto = new QCheckBox(QStringLiteral("Exceto"), filtros);
    txtCidade = gerencial::campoCidade(filtros);
    cboClasse = listaPasso(filtros, "cboClasse");
    cboCobrador = listaPasso(filtros, "cboCobrador");
    CboSetor = listaPasso(filtros, "CboSetor");
    // The sector list is filled here once, unlike the other lists of this page, which
    // encherFiltros reloads each time step 2 is shown.
    CboSetor->addItems(gerencial::textosSetores());
    chkBoleto = new QCheckBox(QStringLiteral("Débito gerados por boleto bancário"), filtros);
    chkSPC = new QCheckBox(QStringLiteral("Somente parcela SPC"), filtros);
    g2->addWidget(new QLabel(QStringLiteral("Área de Ação"), filtros), 0, 0);
    g2->addWidget(cboArea, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("Vendedor"), filtros), 1, 0);
    g2->addWidget(cboVendedor, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("Situação do Cliente"), filtros), 2, 0);
    g2->addWidget(cboSituacao, 2, 1);
    g2->addWidget(chkExceto, 2, 2);
    g2->addWidget(new QLabel(QStringLiteral("Apenas Cidade:"), filtros), 3, 0);
    g2->addWidget(txtCidade, 3, 1);
    g2->addWidget(new QLabel(QStringLiteral("Classe da venda"), filtros), 4, 0);
    g2->addWidget(cboClasse, 4, 1);
    g2->addWidget(new QLabel(QStringLiteral("Cobrador :"), filtros), 5, 0);
    g2->addWidget(cboCobrador, 5, 1);
    g2->addWidget(new QLabel(QStringLiteral("Setor:"), filtros), 6, 0);
    g2->addWidget(CboSetor, 6, 1);
    g2->addWidget(chkBoleto, 7, 0, 1, 3);
    g2->addWidget(chkSPC, 8, 0, 1, 3);
    v2->addWidget(filtros);
    v2->addStretch();
    paginas->addWidget(p2);

    // Step 3: branch, operator and layout.
    auto* p3 = new QWidget(paginas);
    auto* g3 = new QGridLayout(p3);
    g3->addWidget(new QLabel(QStringLiteral("Configurações finais do relatório :"), p3), 0, 0, 1, 4);
    cboFilial = listaPasso(p3, "cboFilial");
    cboOperador = listaPasso(p3, "cboOperador");
    g3->addWidget(new QLabel(QStringLiteral("Filial:"), p3), 1, 0);
    g3->addWidget(cboFilial, 1, 1, 1, 3);
    g3->addWidget(new QLabel(QStringLiteral("Operador :"), p3), 2, 0);
    g3->addWidget(cboOperador, 2, 1, 1, 3);
    auto* modelo = new QGroupBox(QStringLiteral("Modelo de impressão"), p3);
    auto* vm = new QVBoxLayout(modelo);
    rbSimples = new QRadioButton(QStringLiteral("Simples"), modelo);
    rbDetalhado = new QRadioButton(QStringLiteral("Detalhado"), modelo);
    rbSimples->setObjectName(QStringLiteral("rbSimples"));
    rbDetalhado->setObjectName(QStringLiteral("rbDetalhado"));
    // This is set before the toggled handler is connected, so the handler does not run for it. The
    // matching start state is therefore set by hand: chkDadosCliente and spnMaiores begin
    // disabled.
    rbSimples->setChecked(true);
    vm->addWidget(rbSimples);
    vm->addWidget(rbDetalhado);
    g3->addWidget(modelo, 3, 0, 1, 4);
    chkDadosCliente = new QCheckBox(QStringLiteral("Imprimir dados do cliente"), p3);
    chkDadosCliente->setObjectName(QStringLiteral("chkDadosCliente"));
    chkDadosCliente->setEnabled(false);
    chkPreDatados = new QCheckBox(QStringLiteral("Incluir clientes pré-datados (Campo: Não cobrar até)"), p3);
    chkPreDatados->setObjectName(QStringLiteral("chkPreDatados"));
    chkPreDatados->setChecked(true);
    g3->addWidget(chkDadosCliente, 4, 0, 1, 4);
    g3->addWidget(chkPreDatados, 5, 0, 1, 4);
    chkMaiores = new QCheckBox(QStringLiteral("Mostrar apenas os"), p3);
    chkMaiores->setObjectName(QStringLiteral("chkMaiores"));
    spnMaiores = new QSpinBox(p3);
    spnMaiores->setObjectName(QStringLiteral("spnMaiores"));
    // The lower bound keeps the number above 0, the value filtro uses when the largest debtors
    // option is off.
    spnMaiores->setRange(5, 100);
    spnMaiores->setValue(30);
    g3->addWidget(chkMaiores, 6, 0);
    g3->addWidget(spnMaiores, 6, 1);
    g3->addWidget(new QLabel(QStringLiteral("maiores devedores"), p3), 6, 2);
    chkRota = new QCheckBox(QStringLiteral("Usar sequência Rota"), p3);
    chkRota->setObjectName(QStringLiteral("chkRota"));
    g3->addWidget(chkRota, 7, 0, 1, 4);
    g3->setRowStretch(8, 1);
    paginas->addWidget(p3);

    // Step 4: the summary.
    auto* p4 = new QWidget(paginas);
    auto* v4 = new QVBoxLayout(p4);
    v4->addWidget(new QLabel(QStringLiteral("Resumo das opções para o relatório :"), p4));
    memoResumo = new QPlainTextEdit(p4);
    memoResumo->setObjectName(QStringLiteral("memoResumo"));
    memoResumo->setReadOnly(true);
    // The summary takes no focus, so on step 4 the keyboard stays with the buttons.
    memoResumo->setFocusPolicy(Qt::NoFocus);
    v4->addWidget(memoResumo);
    paginas->addWidget(p4);

    // The waiting panel sits below the pages rather than in one of them, and it is visible only
    // while imprimir works.
    PainelEspera = new QWidget(this);
    auto* he = new QHBoxLayout(PainelEspera);
    lblEspera = new QLabel(PainelEspera);
    he->addWidget(lblEspera);
    PainelEspera->hide();
    raiz->addWidget(PainelEspera);

    auto* botoes = new QHBoxLayout;
    btVoltar = ui::Form::botaoNomeado(this, "btVoltar", QStringLiteral("< < Voltar"));
    btAvancar = ui::Form::botaoNomeado(this, "btAvancar", QStringLiteral("&Avançar >>"));
    btCancelar = ui::Form::botaoNomeado(this, "btCancelar", QStringLiteral("&Cancelar"));
    btAvancar->setDefault(true);
    btVoltar->hide();
    botoes->addStretch();
    botoes->addWidget(btVoltar);
    botoes->addWidget(btAvancar);
    botoes->addWidget(btCancelar);
    raiz->addLayout(botoes);
    // Tab goes from the step's fields to "Avançar", then "Voltar" and "Cancelar".
    setTabOrder(btAvancar, btVoltar);
    setTabOrder(btVoltar, btCancelar);

    // A change of choice makes two buttons emit toggled, one going off and one going on. Reacting
    // only to the second runs tipoClick once, when the new button is already checked.
    for (QRadioButton* b : {rbGeral, rbAtrasados, rbPeriodo})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                tipoClick();
        });
    // Customer data belongs to the detailed layout and the largest debtors limit to the simple
    // one. A disabled box keeps its tick: with chkMaiores ticked, choosing "Detalhado" disables
    // the box and its number, and going back to "Simples" enables both again. For that reason
    // filtro and imprimir test the layout as well as the tick.
    connect(rbDetalhado, &QRadioButton::toggled, this, [this](bool detalhado) {
        chkDadosCliente->setEnabled(detalhado);
        chkMaiores->setEnabled(!detalhado);
        spnMaiores->setEnabled(!detalhado && chkMaiores->isChecked());
    });
    // Matches chkMaiores, which starts without a tick; from here on its toggled signal enables or
    // disables the number.
    spnMaiores->setEnabled(false);
    connect(chkMaiores, &QCheckBox::toggled, spnMaiores, &QSpinBox::setEnabled);
    connect(btAvancar, &QPushButton::clicked, this, &T_frmRelContRec::btAvancarClick);
    connect(btVoltar, &QPushButton::clicked, this, &T_frmRelContRec::btVoltarClick);
    connect(btCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The two filters serve different needs: txtDias gets its default back when left empty, and
    // cboOperador loads its entries when it is entered.
    txtDias->installEventFilter(this);
    cboOperador->installEventFilter(this);
    // rbGeral was checked before its signal was connected, so this call is what first hides the
    // days field and the period panel.
    tipoClick();
}

void T_frmRelContRec::primeiraExibicao()
{
    FormShow();
}

// Sets the starting values after checking the right. Without the right it returns early, leaving
// "Avançar" disabled and the dates and lists unset, so the wizard cannot leave step 1.
void T_frmRelContRec::FormShow()
{
    rbGeral->setFocus();
    if (!gerencial::temDireitoDoOperador(QStringLiteral("relreceberanalcli"))) {
        btAvancar->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'C', {mbOk});
        return;
    }
    DataI->setDate(hoje);
    // The default period runs from today to 30 days ahead: opened on 1 March, it ends on 31 March.
    DataF->setDate(hoje.addDays(30));
    ui::comErroMostrado([&] {
        // "Todas" is appended after the branches, so index 0 selects the first branch listed, and
        // "Todas" only when the list came back empty.
        encherPasso(cboFilial, gerencial::listaFiliais(conexaoReceber()) << QStringLiteral("Todas"));
        cboFilial->setCurrentIndex(0);
    });
    encherPasso(cboOperador, {QStringLiteral("Todos")});
}

// Shows only the fields that the chosen kind needs and stores the kind as text in tiporel. resumo
// and filtro compare these exact strings, so a changed spelling must be changed there too.
void T_frmRelContRec::tipoClick()
{
    const bool atrasados = rbAtrasados->isChecked();
    lblDias->setVisible(atrasados);
    txtDias->setVisible(atrasados);
    PainelPeriodo->setVisible(rbPeriodo->isChecked());
    tiporel = atrasados ? QStringLiteral("Atrasado")
                        : (rbPeriodo->isChecked() ? QStringLiteral("Periodo") : QStringLiteral("Geral"));
}

// Both reactions happen before the event goes on to the base class, and neither consumes it, so
// normal focus handling continues.
bool T_frmRelContRec::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDias && event->type() == QEvent::FocusOut && txtDias->text().trimmed().isEmpty())
        txtDias->setText(QStringLiteral("1"));
    // The list is reloaded on entering the field, so it follows the branch chosen at that moment.
    // ui::Form::focoEntreCampos decides which focus events count as entering.
    if (watched == cboOperador && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboOperadorEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelContRec::keyPressEvent(QKeyEvent* event)
{
    // Escape is the key of "< < Voltar"; on the first step, where it is hidden, it closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (btVoltar->isVisible() && btVoltar->isEnabled())
            btVoltarClick();
        else
            done(QDialog::Rejected);
        // Returning here keeps the key from the base class, where a dialog's usual handling of
        // Escape would close the window instead of going back one step.
        return;
    }
    ui::Form::keyPressEvent(event);
}

// Gives the branch in the form the queries take: "Todas", or the first five characters of the
// entry. An entry starting with "00003" gives "00003". An empty list, as after a failed load,
// counts as "Todas".
QString T_frmRelContRec::filialEscolhida() const
{
    const QString f = cboFilial->currentText().trimmed();
    return f.isEmpty() || f == QLatin1String("Todas") ? QStringLiteral("Todas") : f.left(5);
}

void T_frmRelContRec::cboOperadorEnter()
{
    ui::comErroMostrado([&] {
        encherPasso(cboOperador,
               QStringList{QStringLiteral("Todos")} + gerencial::listaOperadores(conexaoReceber(), filialEscolhida()));
    });
}

void T_frmRelContRec::encherFiltros()
{
    ui::comErroMostrado([&] {
        Connection& c = conexaoReceber();
        encherPasso(cboArea, QStringList{QString()} + gerencial::listaAreas(c, glb_filial));
        encherPasso(cboVendedor, QStringList{QString()} + gerencial::listaVendedores(c, glb_filial));
        encherPasso(cboSituacao, QStringList{QString()} + gerencial::listaSituacoes(c));
        encherPasso(cboClasse, QStringList{QString()} + gerencial::listaClasses(c, QStringLiteral(" | ")));
        encherPasso(cboCobrador, QStringList{QStringLiteral("Todos")} + gerencial::listaCobradores(c));
    });
}

// The single place that changes the step, so ProximoPasso, the page, the title and the buttons
// cannot drift apart. Steps count from 1 and pages from 0: step 3 shows page 2. Callers pass 1 to
// 4.
void T_frmRelContRec::mostrarPasso(int passo)
{
    ProximoPasso = passo;
    paginas->setCurrentIndex(passo - 1);
    lblPasso->setText(passo == 4 ? QStringLiteral("Assistente de Relatório - Finalização")
                                 : QStringLiteral("Assistente de Relatório - Passo %1").arg(passo));
    btVoltar->setVisible(passo > 1);
    btAvancar->setText(passo == 4 ? QStringLiteral("&Imprimir") : QStringLiteral("&Avançar >>"));
    switch (passo) {
    // Focus returns to the kind already chosen, which matters when the user comes back from step
    // 2.
    case 1:
        (rbAtrasados->isChecked() ? rbAtrasados : rbPeriodo->isChecked() ? rbPeriodo : rbGeral)->setFocus();
        break;
    case 2:
        // The lists are filled before the focus moves, so the user lands on a page that is ready.
        encherFiltros();
        cboArea->setFocus();
        break;
    case 3:
        cboFilial->setFocus();
        break;
    default:
        btAvancar->setFocus();
        break;
    }
}

void T_frmRelContRec::btVoltarClick()
{
    if (ProximoPasso > 1)
        mostrarPasso(ProximoPasso - 1);
}

// Acts on the step being left: it validates or stores that page's input and calls mostrarPasso
// only if this succeeded. On step 4 the same button prints.
void T_frmRelContRec::btAvancarClick()
{
    // The method is public and can be called without a click, so the lock set by FormShow is
    // checked here as well.
    if (!btAvancar->isEnabled())
        return;
    switch (ProximoPasso) {
    case 1: {
        if (rbAtrasados->isChecked()) {
            // The number is read only for "Atrasados". If no value comes back, the wizard stays on
            // step 1 and diasAt keeps its last value.
            const auto dias = gerencial::inteiroDoCampo(txtDias, QStringLiteral("quantidade de dias em atraso"));
            if (!dias)
                return;
            diasAt = *dias;
        }
        mostrarPasso(2);
        break;
    }
    case 2:
        // The filters are captured on leaving the page, so a change made after going back counts
        // only once the user advances again. The collector and the check boxes are not captured;
        // filtro reads them directly.
        area = gerencial::codigoDaEntrada(cboArea->currentText(), 4);
        vend = gerencial::codigoDaEntrada(cboVendedor->currentText(), 3);
        sit = cboSituacao->currentText().trimmed();
        cid = txtCidade->text().trimmed();
        classe = gerencial::codigoDaEntrada(cboClasse->currentText(), 4);
        Setor = gerencial::codigoSetor(CboSetor->currentText());
        mostrarPasso(3);
        break;
    case 3: {
        memoResumo->setPlainText(resumo());
        // The due months are refreshed for the chosen branch each time step 3 is left forwards. If
        // this fails, step 4 is not shown, so nothing can be printed before a refresh has
        // succeeded.
        const bool ok =
            ui::comErroMostrado([&] { gerencial::AtualizarMesVencimento(conexaoReceber(), filialEscolhida()); });
        if (ok)
            mostrarPasso(4);
        break;
    }
    default:
        // The window closes only when printing succeeded; after a failure it stays on step 4 with
        // the choices intact, and the button can be pressed again.
        if (imprimir())
            done(QDialog::Accepted);
        break;
    }
}

// Builds the text of step 4 from the captured members and the widgets, one option per line. Area,
// seller and class appear as the stored codes, the branch as its full list text. It must run after
// step 2 has been captured.
QString T_frmRelContRec::resumo() const
{
    const QString periodo = tiporel == QLatin1String("Periodo")
                                ? DataI->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                                      DataF->date().toString(QStringLiteral("dd/MM/yyyy"))
                                : QStringLiteral("Indeterminado");
    // Days are shown only for "Atrasado", as diasAt may still hold a number from an earlier
    // choice. With 15 days the line ends in "15", while the period line reads "Indeterminado".
    const QString dias =
        tiporel == QLatin1String("Atrasado") ? QString::number(diasAt) : QStringLiteral("indederminado");
    // "Exceto" has a meaning only beside a situation: with the box ticked and no situation chosen,
    // the line still says "Todas".
    const QString situacao = sit.isEmpty() ? QStringLiteral("Todas")
                                           : (chkExceto->isChecked() ? QStringLiteral("Exceto ") : QString()) + sit;
    QStringList l;
    l << QStringLiteral("Tipo de relatório: ") + tiporel
      << QStringLiteral("Filial: ") + ouTodosPasso(cboFilial->currentText().trimmed(), "Todas")
      << QStringLiteral("Área de ação: ") + ouTodosPasso(area, "Todas")
      << QStringLiteral("Vendedor: ") + ouTodosPasso(vend, "Todos") << QStringLiteral("Situação do cliente: ") + situacao
      << QStringLiteral("Classe da venda: ") + ouTodosPasso(classe, "Todas")
      << QStringLiteral("Cidade: ") + ouTodosPasso(cid, "Todas") << QStringLiteral("Período: ") + periodo
      << QStringLiteral("Dias de atraso: ") + dias << QStringLiteral("Visualizar: sim")
      << QStringLiteral("Modelo: ") + (rbDetalhado->isChecked() ? QStringLiteral("Detalhado") : QStringLiteral("Simples"));
    return l.join(u'\n');
}

// Gathers members and widgets into one value and changes nothing in the window. Dates and days are
// filled in for every kind of report; the tipo field tells which of them apply.
gerencial::FiltroReceberCliente T_frmRelContRec::filtro() const
{
    gerencial::FiltroReceberCliente f;
    f.tipo = tiporel == QLatin1String("Atrasado")  ? gerencial::TipoReceber::Atrasado
             : tiporel == QLatin1String("Periodo") ? gerencial::TipoReceber::Periodo
                                                   : gerencial::TipoReceber::Geral;
    f.diasAtraso = diasAt;
    f.hoje = hoje;
    f.inicio = DataI->date();
    f.fim = DataF->date();
    f.porEmissao = chkEmissao->isChecked();
    f.area = area;
    f.vendedor = vend;
    f.situacao = sit;
    f.excetoSituacao = chkExceto->isChecked();
    f.cidade = cid;
    f.classe = classe;
    const QString cobrador = cboCobrador->currentText().trimmed();
    if (!cobrador.isEmpty() && cobrador != QLatin1String("Todos"))
        f.cobrador = cobrador.section(u'-', 0, 0).trimmed();
    f.setor = Setor;
    f.boleto = chkBoleto->isChecked();
    f.spc = chkSPC->isChecked();
    const QString operador = cboOperador->currentText().trimmed();
    if (operador != QLatin1String("Todos"))
        f.operador = operador;
    f.preDatados = chkPreDatados->isChecked();
    f.filial = filialEscolhida();
    f.detalhado = rbDetalhado->isChecked();
    // 0 stands for no limit. "Simples" with the box ticked and 30 in the field gives 30; the same
    // tick under "Detalhado" gives 0.
    f.maioresDevedores = !f.detalhado && chkMaiores->isChecked() ? spnMaiores->value() : 0;
    // The route order counts only in the detailed layout, although its box can be ticked in either
    // one.
    f.rota = f.detalhado && chkRota->isChecked();
    return f;
}

// Returns false when the database work failed, and true once the report has been shown. An empty
// result is not treated as a failure.
bool T_frmRelContRec::imprimir()
{
    // One filter serves the interest update, the rows, the totals and the layout, so they all
    // describe the same selection.
    const gerencial::FiltroReceberCliente f = filtro();
    ModoRel = f.detalhado ? QStringLiteral("Detalhado") : QStringLiteral("Simples");
    const auto espera = [this](const QString& texto) {
        lblEspera->setText(texto);
        PainelEspera->show();
        relogio::esperar(0);
    };
    // Declared outside the guarded block because the layout step below needs them after the block
    // has ended.
    DataSet linhas;
    gerencial::TotaisReceber totais;
    gerencial::Moldura m;
    const bool ok = ui::comErroMostrado([&] {
        Connection& c = conexaoReceber();
        const Parametros& p = parametrosAtuais();
        espera(QStringLiteral("Calculando juros... aguarde..."));
        // Interest must be brought up to date before the rows and totals are read, or the printout
        // would show the older amounts. The two figures come from the configuration, and the
        // branch is the one in the filter.
        gerencial::AtualizarJurosReceber(c, f.filial, gerencial::CriterioJuros::Carencia,
                                         p.cf.valor(QStringLiteral("fatjurdia")),
                                         p.cf.inteiro(QStringLiteral("fatnrdias")));
        espera(QStringLiteral("Executando consultas... Aguarde..."));
        linhas = gerencial::receberPorCliente(c, f);
        totais = gerencial::totaisReceber(c, f);
        m = gerencial::molduraDaSessao(QString(), f.filial);
    });
    // Hidden before the result is tested, so the panel does not stay on screen after a failure.
    PainelEspera->hide();
    if (!ok)
        return false;
    gerencial::OpcoesReceberCliente o;
    o.tiporel = tiporel;
    o.inicio = f.inicio;
    o.fim = f.fim;
    o.diasAtraso = diasAt;
    o.cidade = cid;
    o.vendedor = vend;
    o.operador = cboOperador->currentText();
    o.setor = CboSetor->currentText();
    // The box can still be ticked while disabled under "Simples", so the layout is tested too.
    o.dadosCliente = f.detalhado && chkDadosCliente->isChecked();
    o.maioresDevedores = f.maioresDevedores;
    const report::TextReport r = f.detalhado ? gerencial::relatorioReceberDetalhado(m, linhas, totais, o)
                                             : gerencial::relatorioReceberSimples(m, linhas, totais, o);
    gerencial::mostrarRelatorio(r, this);
    return true;
}
