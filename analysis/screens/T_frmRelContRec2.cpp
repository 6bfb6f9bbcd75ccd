/*
 * Shows a year of receivables month by month, in a grid and in a chart, and can set it beside an
 * earlier recorded result. filtros() turns the fields into a query filter, btcalcClick() computes
 * with it and keeps the result in atual_ and the filter in calculados_, and preencher() draws both
 * views from atual_. Recording uses that stored pair and printing reads the texts of the grid, so
 * a successful calculation must come first; the buttons stay disabled until then. While a marker
 * is loaded in marcador_, filtros() also limits the calculation to the documents up to that
 * marker, which is how the comparison reuses the normal path.
 */
#include "analysis/screens/T_frmRelContRec2.h"

#include "analysis/FiltrosReceber.h"
#include "analysis/ListasReceber.h"
#include "analysis/screens/GradeMensal.h"
#include "analysis/screens/MolduraRelatorio.h"
#include "analysis/screens/PainelGraficoReceber.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/chart/Grafico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using gerencial::gradeMensal;
using gerencial::rotulosMeses;
using gerencial::valorMensal;

namespace {

// Returns a reference to the connection held by the shared data module. The screen does not own it
// and looks it up again for each query.
Connection& conexaoMensal()
{
    return _dm().ConnecDm;
}

} // namespace

T_frmRelContRec2::T_frmRelContRec2(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRelContRec2"));
    setWindowTitle(QStringLiteral("Acompanhamento Mensal de Contas a receber"));
    if (!report::usaGerenciador(parametrosAtuais().ecf.texto(QStringLiteral("usargerenciador"))))
        setWindowFlag(Qt::Tool);
    auto* raiz = new QVBoxLayout(this);
    auto* filtro = new QGroupBox(this);
    auto* g = new QGridLayout(filtro);
    const auto combo = [filtro](const char* nome) {
        auto* c = new QComboBox(filtro);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setMinimumWidth(200);
        return c;
    };
    cboFilial = combo("cboFilial");
    txtclasse = combo("txtclasse");
    cbovendedor = combo("cbovendedor");
    cboOperador = combo("cboOperador");
    CboSetor = combo("CboSetor");
    CboSetor->addItems(gerencial::textosSetores());
    cbovendedor->setEditText(QStringLiteral("Todos"));
    cboOperador->setEditText(QStringLiteral("Todos"));
    txtAno = new QSpinBox(filtro);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    // The range has to be set before the value: a new QSpinBox goes from 0 to 99, so a year such
    // as 2024 would be cut to 99.
    txtAno->setRange(1980, 2030);
    txtAno->setValue(relogio::hoje().year());
    g->addWidget(new QLabel(QStringLiteral("Filial:"), filtro), 0, 0);
    g->addWidget(cboFilial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Classificação:"), filtro), 0, 2);
    g->addWidget(txtclasse, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Ano:"), filtro), 0, 4);
    g->addWidget(txtAno, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), filtro), 1, 0);
    g->addWidget(cbovendedor, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Operador:"), filtro), 1, 2);
    g->addWidget(cboOperador, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Setor:"), filtro), 1, 4);
    g->addWidget(CboSetor, 1, 5);
    raiz->addWidget(filtro);

    auto* meio = new QHBoxLayout;
    paginas = new QStackedWidget(this);
    StringGrid1 = gradeMensal(this, 6, "StringGrid1");
    // 110 + 5 * 125 + 4 = 739 pixels, room for a narrow label column and the five value columns
    // without scrolling sideways. StringGrid2 below gets 2 * 125 + 4 = 254 on the same basis.
    StringGrid1->setMinimumWidth(110 + 5 * 125 + 4);
    paginas->addWidget(StringGrid1);
    Grafico = new gerencial::PainelGraficoReceber(QString(), true, this);
    paginas->addWidget(Grafico);
    meio->addWidget(paginas, 1);
    PainelComparacao = new QWidget(this);
    auto* cmp = new QVBoxLayout(PainelComparacao);
    cmp->addWidget(new QLabel(QStringLiteral("Valores anterios ao relatório selecionado !"), PainelComparacao));
    cmp->addWidget(new QLabel(QStringLiteral("Selecione o relatório:"), PainelComparacao));
    Cbomarc = new QComboBox(PainelComparacao);
    Cbomarc->setObjectName(QStringLiteral("Cbomarc"));
    cmp->addWidget(Cbomarc);
    StringGrid2 = gradeMensal(PainelComparacao, 2, "StringGrid2");
    StringGrid2->setMinimumWidth(2 * 125 + 4);
    cmp->addWidget(StringGrid2);
    auto* media = new QHBoxLayout;
    lblReducao = new QLabel(PainelComparacao);
    lblMedia = new QLabel(PainelComparacao);
    lblMedia->setObjectName(QStringLiteral("lblMedia"));
    media->addWidget(lblReducao);
    media->addWidget(lblMedia);
    cmp->addLayout(media);
    btFecharComparacao = new QPushButton(QStringLiteral("&Fechar"), PainelComparacao);
    btFecharComparacao->setObjectName(QStringLiteral("btFecharComparacao"));
    cmp->addWidget(btFecharComparacao);
    PainelComparacao->hide();
    meio->addWidget(PainelComparacao);
    raiz->addLayout(meio, 1);

    PainelEspera = new QWidget(this);
    auto* esp = new QHBoxLayout(PainelEspera);
    esp->addWidget(new QLabel(QStringLiteral("aguarde... processando..."), PainelEspera));
    ProgressBar1 = new QProgressBar(PainelEspera);
    ProgressBar1->setRange(0, 12);
    esp->addWidget(ProgressBar1);
    PainelEspera->hide();
    raiz->addWidget(PainelEspera);

    auto* botoes = new QHBoxLayout;
    btcalc = new QPushButton(QStringLiteral("&Processar"), this);
    btmarcar = new QToolButton(this);
    btmarcar->setObjectName(QStringLiteral("btmarcar"));
    // A single & marks the shortcut letter, while && shows one literal ampersand. The button has
    // no action of its own: InstantPopup opens the menu on a press, and its two entries do the
    // work.
    btmarcar->setText(QStringLiteral("&Gravar && Comparar"));
    btmarcar->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btmarcar);
    menu->addAction(QStringLiteral("&Gravar Relatório para Comparar com período anterior"), this,
                    &T_frmRelContRec2::GravarRelatrioparaAcompanhamento1Click);
    menu->addAction(QStringLiteral("&Cruzar relatórios (Comparar com período anterior)"), this,
                    &T_frmRelContRec2::CruzarRelatorios1Click);
    btmarcar->setMenu(menu);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btGrafico = new QPushButton(QStringLiteral("&Gráficos"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // These three work on a finished calculation, so they wait for the first btcalcClick() that
    // succeeds.
    for (QWidget* b : std::initializer_list<QWidget*>{btmarcar, btImprimir, btGrafico})
        b->setEnabled(false);
    botoes->addStretch();
    for (QWidget* b : std::initializer_list<QWidget*>{btcalc, btmarcar, btImprimir, btGrafico, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // These four lists come from the database and are read again by eventFilter() when the user
    // enters them. CboSetor is left out because its entries are filled once, above, without a
    // query.
    for (QComboBox* c : {cboFilial, txtclasse, cbovendedor, cboOperador})
        c->installEventFilter(this);
    connect(btcalc, &QPushButton::clicked, this, [this] { btcalcClick(); });
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelContRec2::btImprimirClick);
    // The print button of the chart panel prints the same text report, taken from the grid, and
    // not the chart.
    connect(Grafico->btImprimirGrafico, &QPushButton::clicked, this, &T_frmRelContRec2::btImprimirClick);
    connect(btGrafico, &QPushButton::clicked, this, [this] { paginas->setCurrentWidget(Grafico); });
    connect(Grafico, &gerencial::PainelGraficoReceber::fechar, this, [this] { paginas->setCurrentWidget(StringGrid1); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(CboSetor, &QComboBox::currentTextChanged, this, [this](const QString& t) { Setor = gerencial::codigoSetor(t); });
    // activated is emitted for a choice by the user and not for changes made in code, so filling
    // or clearing Cbomarc never starts a comparison.
    connect(Cbomarc, &QComboBox::activated, this, [this] { CbomarcChange(); });
    connect(btFecharComparacao, &QPushButton::clicked, this, &T_frmRelContRec2::btFecharComparacaoClick);
}

// Prepares the screen when it is first shown. Without the right, btcalc is disabled; as the
// buttons that need a result start disabled too, nothing can be processed, and the lists are not
// read. mostramsg is switched on here, so a form used without being shown records markers without
// the confirmation message.
void T_frmRelContRec2::primeiraExibicao()
{
    mostramsg = true;
    paginas->setCurrentWidget(StringGrid1);
    ui::comErroMostrado([&] {
        if (!acesso::temDireito(QStringLiteral("relreceberacompmensal"))) {
            btcalc->setEnabled(false);
            T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
            return;
        }
        txtAno->setValue(relogio::hoje().year());
        cboFilial->clear();
        cboFilial->addItems(QStringList{QStringLiteral("Todas")} + gerencial::listaFiliais(conexaoMensal()));
        txtclasse->clear();
        txtclasse->addItems(QStringList{QStringLiteral("Todas")} + gerencial::listaClasses(conexaoMensal()));
        txtclasse->setCurrentIndex(0);
        // The text is built as code, space and name, and need not match a list entry. filtros()
        // and eventFilter() take the branch code from its start, so the code has to come first.
        cboFilial->setEditText(glb_filial + u' ' + gerencial::fantasiaFilial(conexaoMensal(), glb_filial));
    });
}

// Reloads a list when the focus moves into its combo from another field, so the entries are
// current at the moment of choice. The isVisible() test avoids queries for focus events that
// arrive before the form is on screen. The event is not consumed: it still goes on to the base
// class.
bool T_frmRelContRec2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        // The cast gives null for an object that is not a combo, and null matches none of the four
        // fields, so the query block is skipped.
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo == cboFilial || combo == txtclasse || combo == cbovendedor || combo == cboOperador)
            ui::comErroMostrado([&] {
                // Taken before clear(), which also empties the edit text; it is written back once
                // the list is filled.
                const QString texto = combo->currentText();
                // The seller and operator lists depend on the branch, given by the first five
                // characters of its text. Reading it at this point makes them follow a branch
                // changed since the last visit.
                const QString filial = cboFilial->currentText().left(5);
                QStringList itens;
                if (combo == cboFilial)
                    itens = QStringList{QStringLiteral("Todas")} + gerencial::listaFiliais(conexaoMensal());
                else if (combo == txtclasse)
                    itens = QStringList{QStringLiteral("Todas")} + gerencial::listaClasses(conexaoMensal());
                else if (combo == cbovendedor)
                    itens = QStringList{QStringLiteral("Todos")} + gerencial::listaVendedores(conexaoMensal(), filial);
                else
                    itens = QStringList{QStringLiteral("Todos")} + gerencial::listaOperadores(conexaoMensal(), filial);
                const QSignalBlocker b(combo);
                combo->clear();
                combo->addItems(itens);
                // Entering the class field puts it back on "Todas". The other three keep the text
                // they had, even if it is missing from the new list.
                if (combo == txtclasse)
                    combo->setCurrentIndex(0);
                else
                    combo->setEditText(texto);
            });
    }
    return ui::Form::eventFilter(watched, event);
}

gerencial::FiltrosAcompanhamento T_frmRelContRec2::filtros() const
{
    gerencial::FiltrosAcompanhamento f;
    const QString filial = cboFilial->currentText();
    f.filial = filial.startsWith(QLatin1String("Todas")) ? QStringLiteral("Todas") : gerencial::codigoDaEntrada(filial, 5);
    const QString classe = txtclasse->currentText();
    f.classe = classe.startsWith(QLatin1String("Todas")) ? QStringLiteral("Todas") : gerencial::codigoDaEntrada(classe, 4);
    const QString vendedor = cbovendedor->currentText();
    f.vendedor = vendedor.startsWith(QLatin1String("Todos")) ? QStringLiteral("Todos") : gerencial::codigoDaEntrada(vendedor, 3);
    f.operador = cboOperador->currentText();
    if (f.operador.isEmpty())
        f.operador = QStringLiteral("Todos");
    f.ano = txtAno->value();
    f.setor = Setor.isEmpty() ? QStringLiteral("Todos") : Setor;
    // Both tests matter. The marker limits the calculation just while its list is loaded, and
    // because CruzarRelatorios1Click() already sets marcador_, "&Processar" pressed before any
    // choice in Cbomarc is limited as well. If a later listing finds no markers, marcador_ may
    // still hold an old one, and the count of 0 keeps it out.
    if (Cbomarc->count() > 0 && marcador_)
        f.ultimoDocumento = marcador_->ultimodocumento;
    return f;
}

// Runs the calculation for the current fields and returns whether it succeeded, which
// CbomarcChange() needs to know before comparing. On failure the previous result, its filter and
// the grid stay as they were, and the buttons get back the state they had.
bool T_frmRelContRec2::btcalcClick()
{
    // Written into the field itself, not just into the filter, because the printed header shows
    // Setor directly.
    if (Setor.isEmpty())
        Setor = QStringLiteral("Todos");
    const gerencial::FiltrosAcompanhamento f = filtros();
    // The order counts: index 0, btmarcar, has its state saved but is not disabled during the run,
    // while the other three are.
    QWidget* const botoes[4] = {btmarcar, btImprimir, btGrafico, btFechar};
    bool antes[4];
    for (int i = 0; i < 4; ++i) {
        antes[i] = botoes[i]->isEnabled();
        if (i > 0)
            botoes[i]->setEnabled(false);
    }
    ProgressBar1->setValue(0);
    PainelEspera->show();
    const Currency taxa = parametrosAtuais().cf.valor(QStringLiteral("fatjurdia"));
    // The result goes into a local first, so an error halfway through cannot leave atual_ partly
    // changed.
    gerencial::Acompanhamento a;
    const bool ok = ui::comErroMostrado([&] { a = gerencial::calcularAcompanhamento(conexaoMensal(), f, taxa); });
    PainelEspera->hide();
    if (!ok) {
        for (int i = 0; i < 4; ++i)
            botoes[i]->setEnabled(antes[i]);
        return false;
    }
    // Replaced together, so that a recorded marker pairs the figures with the filter that produced
    // them.
    atual_ = a;
    calculados_ = f;
    preencher();
    // Enables all four whatever their state before. CbomarcChange() has to disable btImprimir
    // again after this, and btFecharComparacaoClick() relies on it to get btmarcar back.
    for (QWidget* b : botoes)
        b->setEnabled(true);
    return true;
}

// Draws atual_ into the grid and the chart. Row 0 holds the headings, rows 1 to 12 the months, row
// 13 stays blank and row 14 has the totals. Month indexes start at 0, so March is index 2 and
// lands in row 3.
void T_frmRelContRec2::preencher()
{
    const auto cel = [this](int r, int c, const QString& t) { StringGrid1->setItem(r, c, new QTableWidgetItem(t)); };
    // With markers listed, this heading belongs to CbomarcChange(), which has changed it to "Vlrs.
    // AtuaisR$"; writing it here would undo that.
    if (Cbomarc->count() == 0)
        cel(0, 1, QStringLiteral("Cap. InvestR$"));
    cel(0, 2, QStringLiteral("Encargos R$"));
    cel(0, 3, QStringLiteral("Vr. Financiado R$"));
    cel(0, 4, QStringLiteral("Juros Mora R$"));
    cel(0, 5, QStringLiteral("Total R$"));
    // Setting a null item deletes the old one. The months without a row are skipped below, so
    // without this they would go on showing the figures of the previous calculation.
    for (int r = 1; r <= 14; ++r)
        for (int c = 0; c < 6; ++c)
            StringGrid1->setItem(r, c, nullptr);
    for (int m = 0; m < 12; ++m)
        cel(m + 1, 0, rotulosMeses()[m]);
    cel(14, 0, QStringLiteral("Totais...:"));
    Grafico->Chart1->setTitulo(QStringLiteral("Acompanhamento mensal de contas à receber em ") +
                               QString::number(txtAno->value()) + u'\n' + cboFilial->currentText());
    Grafico->limpar();
    for (int m = 0; m < 12; ++m) {
        const gerencial::MesReceber& r = atual_.meses[size_t(m)];
        // A month with no row is left blank rather than shown as zero, and it gets no bars. That
        // is why each chart entry carries its own month number.
        if (!r.temLinha)
            continue;
        // The order must follow the headings of columns 1 to 5, since the position in the array
        // decides the column.
        const Currency v[5] = {r.capitalinvestido, r.encargos, r.capital, r.juros, r.total};
        for (int c = 0; c < 5; ++c)
            cel(m + 1, c + 1, valorMensal(v[c]));
        Grafico->adicionar(QStringLiteral("Mês ") + QString::number(m + 1), r.capitalinvestido, r.encargos, r.capital,
                           r.juros);
        ProgressBar1->setValue(m + 1);
    }
    // There is no stored total for the first column: it is the financed total less the charges.
    // With 1,000.00 financed and 150.00 of charges it shows 850.00.
    const Currency t[5] = {atual_.totalcapital - atual_.totalencargos, atual_.totalencargos, atual_.totalcapital,
                           atual_.totaljuros, atual_.totalgeral};
    for (int c = 0; c < 5; ++c)
        cel(14, c + 1, valorMensal(t[c]));
}

// Records the last calculation with calculados_, not with the fields as they are now, so editing a
// filter after processing does not alter what is stored. An error while recording skips the
// success message.
void T_frmRelContRec2::GravarRelatrioparaAcompanhamento1Click()
{
    ui::comErroMostrado([&] {
        gerencial::gravarMarcador(conexaoMensal(), calculados_, atual_);
        if (mostramsg)
            T_frmMensagens::Mensagem(QStringLiteral("Marcador de inadimplência adicionado com sucesso !"), u'I', {mbOk});
    });
}

// Opens the comparison panel and lists the recorded markers. No comparison is made yet; that
// starts when the user picks an entry.
void T_frmRelContRec2::CruzarRelatorios1Click()
{
    // Stays disabled until the next successful btcalcClick(), which may come from picking a
    // marker, from closing the panel or from "&Processar".
    btmarcar->setEnabled(false);
    ui::comErroMostrado([&] {
        const auto lista = gerencial::listarMarcadores(conexaoMensal());
        PainelComparacao->show();
        const QSignalBlocker b(Cbomarc);
        Cbomarc->clear();
        for (const auto& m : lista)
            Cbomarc->addItem(gerencial::entradaMarcador(m));
        // Right after listing, the last row listed is the current marker.
        if (!lista.empty())
            marcador_ = lista.back();
        Cbomarc->setCurrentIndex(0);
    });
}

// Compares the picked marker with a new calculation. The marker is read first, its filters are
// copied into the fields, and btcalcClick() then computes through filtros(), which also picks up
// the marker's last document. marcador_ must therefore be set before the calculation. Only after
// that is StringGrid2 filled.
void T_frmRelContRec2::CbomarcChange()
{
    btImprimir->setEnabled(false);
    StringGrid1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Vlrs. AtuaisR$")));
    const bool ok = ui::comErroMostrado([&] {
        marcador_ = gerencial::lerMarcador(conexaoMensal(), gerencial::numeroDaEntrada(Cbomarc->currentText()));
    });
    if (!ok || !marcador_)
        return;
    // A reference into marcador_, valid as long as marcador_ is not assigned again or reset.
    const gerencial::FiltrosAcompanhamento& mf = marcador_->filtros;
    txtclasse->setEditText(mf.classe);
    txtAno->setValue(mf.ano);
    cbovendedor->setEditText(mf.vendedor);
    cboFilial->setEditText(mf.filial);
    cboOperador->setEditText(mf.operador);
    // Setor takes the stored code directly. The combo is silenced while its text changes,
    // otherwise its handler would run and overwrite Setor with a code derived from the text.
    Setor = mf.setor;
    {
        const QSignalBlocker b(CboSetor);
        CboSetor->setEditText(gerencial::textoSetor(mf.setor));
    }
    if (!btcalcClick())
        return;
    // Needed a second time because the successful btcalcClick() has just enabled every button.
    btImprimir->setEnabled(false);
    // Months without a percentage are not written below, so old values have to go first. This also
    // removes the headings, which are ordinary cells of row 0 and are written again.
    StringGrid2->clearContents();
    const auto cel = [this](int r, int c, const QString& t) { StringGrid2->setItem(r, c, new QTableWidgetItem(t)); };
    cel(0, 0, QStringLiteral("%(-)Cob"));
    cel(0, 1, QStringLiteral("Vls. AnteriorR$"));
    const gerencial::Comparacao cmp = gerencial::comparar(*marcador_, atual_);
    for (int m = 0; m < 12; ++m) {
        if (cmp.percentual[size_t(m)])
            cel(m + 1, 0, cmp.percentual[size_t(m)]->format(m == 8 ? u"##0.00" : u"##,##0.00"));
        cel(m + 1, 1, valorMensal(marcador_->meses[size_t(m)]));
    }
    cel(14, 0, QStringLiteral("Totais...:"));
    cel(14, 1, valorMensal(marcador_->Total));
    lblReducao->setText(QStringLiteral("Seu contas a receber teve \nredução média mensal  de:"));
    if (cmp.media)
        lblMedia->setText(cmp.media->format(u"##0.00") + u'%');
}

// Leaves the comparison and returns to an unlimited calculation. The marker list and marcador_
// must be cleared before btcalcClick(), or filtros() would still apply the marker's limit. The
// fields keep the filters copied from the marker.
void T_frmRelContRec2::btFecharComparacaoClick()
{
    btmarcar->setEnabled(false);
    Cbomarc->clear();
    marcador_.reset();
    StringGrid1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Cap. InvestR$")));
    PainelComparacao->hide();
    btcalcClick();
}

// Prints the grid as it stands on an 80-column page, without computing again, so the figures on
// paper match those on screen.
void T_frmRelContRec2::btImprimirClick()
{
    using namespace report;
    ui::comErroMostrado([&] {
        gerencial::Moldura m = gerencial::molduraDaSessao(
            QStringLiteral("RELATÓRIO DE CONTAS À RECEBER SINTÉTICO POR PERÍODO"), calculados_.filial);
        TextReport r = gerencial::novoRelatorio(m, gerencial::Variante::SemEventos);
        r.open();
        // Cells of months without data have no item at all, so the null test turns them into blank
        // print positions.
        const auto texto = [this](int l, int c) {
            const QTableWidgetItem* i = StringGrid1->item(l, c);
            return i ? i->text() : QString();
        };
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("RELATÓRIO DE CONTAS À RECEBER SINTÉTICO POR PERÍODO"), Bold);
        r.print(3, 1, QStringLiteral("LOJA : ") + cboFilial->currentText());
        r.print(4, 1, QStringLiteral("CLASSIFICAÇÃO: ") + txtclasse->currentText());
        r.printRight(4, 80,
                     QStringLiteral("DATA: ") + m.agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" | ") + m.agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(5, 1, QStringLiteral("ANO SELECIONADO: ") + QString::number(txtAno->value()));
        r.printRight(5, 80, QStringLiteral("OPERADOR : ") + glb_operador);
        r.print(6, 1, QStringLiteral("Setor :") + Setor);
        r.print(8, 1, QString(80, u'='));
        r.print(9, 1,
                QStringLiteral("[ MÊS        ][CAP.INV.][ENCARGOS ][ CAPITAL FIN. ][ JUROS MORA] [   TOTAL     ]"));
        r.print(10, 1, QString(80, u'='));
        const QStringList meses = {QStringLiteral("JANEIRO....."), QStringLiteral("FEVEREIRO..."),
                                   QStringLiteral("MARÇO......."), QStringLiteral("ABRIL......."),
                                   QStringLiteral("MAIO........"), QStringLiteral("JUNHO......."),
                                   QStringLiteral("JULHO......."), QStringLiteral("AGOSTO......"),
                                   QStringLiteral("SETEMBRO...."), QStringLiteral("OUTUBRO....."),
                                   QStringLiteral("NOVEMBRO...."), QStringLiteral("DEZEMBRO....")};
        // Right edges of the five value columns; the last one, 80, is the page width. They must
        // stay in step with the brackets of the heading line above.
        const int fins[5] = {25, 35, 50, 65, 80};
        for (int i = 0; i < 12; ++i) {
            r.print(11 + i, 1, meses[i], Bold);
            for (int c = 0; c < 5; ++c)
                r.printRight(11 + i, fins[c], texto(i + 1, c + 1));
        }
        r.print(23, 1, QString(80, u'-'));
        r.print(26, 1, QStringLiteral("TOTAIS...."), Bold);
        for (int c = 0; c < 5; ++c)
            r.printRight(26, fins[c], texto(14, c + 1), Bold | Pitch12);
        r.close();
        gerencial::mostrarRelatorio(r, this);
    });
}
