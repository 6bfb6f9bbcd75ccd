/*
 * Builds the settings screen from descriptor lists instead of a fixed form. For each descriptor
 * criarCampo makes a suitable widget and registers it under a lower-case key, with "ecf." in front
 * for the workstation's own settings; the rest of the code reaches the widgets by that key. montar
 * lays out tabs, groups and printer pages first and connects the signals last, since the
 * connections need the fields to exist. Choices that come from the database are filled separately,
 * and the values are loaded once, at the first show.
 */
#include "config/screens/T_FrmConfigParam.h"

#include "config/CamposEcf.h"
#include "config/ParametrosCarga.h"
#include "config/screens/CadastroRelatorio.h"
#include "core/Parametros.h"
#include "core/access/screens/PortoesVenda.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "core/Servidor.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/files/Paths.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

using config::CampoConfig;
using config::TipoCampo;

namespace {

// The S/N fields take only S, N, s and n (every other key is dropped) and show upper case.
class CpFiltroSN : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key and returning false lets the box handle it, so the filter
    // decides alone what reaches the field.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys that confirm, move the focus or close the dialog have to get through, or the
        // operator would be stuck in the field.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab ||
            k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape)
            return false;
        const QString t = k->text().toUpper();
        if (t == QLatin1String("S") || t == QLatin1String("N")) {
            auto* e2 = static_cast<QLineEdit*>(o);
            // setText replaces the whole content, so typing N over S works although the box is
            // already full at one character.
            e2->setText(t);
            return true;
        }
        // Backspace and Delete end here too: a letter is replaced by the other one, not erased.
        return true;
    }
};

// Restore words of the tabs that have a "Restaurar padrão" button.
const QMap<QString, QString>& cpPalavrasRestaurar()
{
    // Each key must equal a tab caption exactly, "&" included, because montar finds the page by
    // it. The value is the word handed to restaurarPadrao and the key of the button in
    // botoesRestaurar.
    static const QMap<QString, QString> m = {
        {QStringLiteral("Vendas e Pré-vendas"), QStringLiteral("Vendas e pré-vendas")},
        {QStringLiteral("&Clientes"), QStringLiteral("clientes")},
        {QStringLiteral("&Produtos"), QStringLiteral("Produtos")},
        {QStringLiteral("Mensagens"), QStringLiteral("mensagens")},
        {QStringLiteral("Impressão"), QStringLiteral("impressão")},
    };
    return m;
}

} // namespace

T_FrmConfigParam::T_FrmConfigParam(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(glb_titulo);
    // Has to come first: the lines below use PageControl1 and pcEcf, which montar creates.
    montar();
    PageControl1->setCurrentIndex(0);
    // A PAF back office that issues no NF-e has no fiscal printer to set: its pages are hidden.
    const Parametros p = parametrosAtuais();
    // The pages are hidden, not removed, so the printer fields still exist and can be reached by
    // key.
    if (acesso::VerificaPAF(QStringLiteral("PAF-ECF - Somente retaguarda.\n\rConfigurações de ECF desativadas."),
                            {p.cf.texto(QStringLiteral("EmitirNF_e")), p.cf.texto(QStringLiteral("emissornfe"))}))
        pcEcf->hide();
    resize(tamanhoInicial());
}

// Opening size, worked out from the tab bar, so montar must have added the tabs. A bar 1200 wide
// asks for 1240 x 680; on a free area of 1366 x 728 the limit is 1346 x 688 and the size stays. A
// bar 1500 wide asks for 1540 and is cut to 1346.
QSize T_FrmConfigParam::tamanhoInicial() const
{
    // Wide enough for every tab's caption and tall enough for a page of fields, within the screen's
    // free area (a 1366x768 desktop shows it whole).
    const QSize desejado(qMax(900, PageControl1->tabBar()->sizeHint().width() + 40), 680);
    // Falls back to the primary screen; with no screen at all the wanted size is returned uncut.
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return desejado;
    const QRect livre = tela->availableGeometry();
    return desejado.boundedTo(QSize(livre.width() - 20, livre.height() - 40));
}

T_FrmConfigParam::~T_FrmConfigParam() = default;

// Makes the widget for one descriptor, gives it its starting value and registers it under chave.
// The type decides first; the default branch then goes by column name, for fields that need a
// widget of their own.
QWidget* T_FrmConfigParam::criarCampo(const CampoConfig& c, QWidget* pai, const QString& chave)
{
    QWidget* w = nullptr;
    switch (c.tipo) {
    case TipoCampo::SN: {
        auto* e = new QLineEdit(pai);
        e->setMaxLength(1);
        // The box is the filter's parent, so the filter is deleted together with it.
        e->installEventFilter(new CpFiltroSN(e));
        w = e;
        break;
    }
    case TipoCampo::Letra: {
        auto* e = new QLineEdit(pai);
        e->setMaxLength(1);
        ui::campoMaiusculo(e);
        w = e;
        break;
    }
    case TipoCampo::Inteiro: {
        auto* s = new QSpinBox(pai);
        // For this type tamanho is the highest value, not a text length: 60 allows 0 to 60, and 0
        // stands for no special limit.
        s->setRange(0, c.tamanho > 0 ? c.tamanho : 999999999);
        w = s;
        break;
    }
    case TipoCampo::Memo: {
        auto* m = new QTextEdit(pai);
        m->setMaximumHeight(60);
        m->setPlainText(c.inicial);
        w = m;
        break;
    }
    case TipoCampo::Lista: {
        auto* cb = new QComboBox(pai);
        cb->addItems(c.itens);
        // The combo is not editable, so a starting text that is not among the items changes
        // nothing and the first item stays selected.
        if (!c.inicial.isEmpty())
            cb->setCurrentText(c.inicial);
        w = cb;
        break;
    }
    default: {
        // The names compared below are lower case, whatever the case in the descriptor.
        const QString col = c.coluna.toLower();
        // These combos start empty; rows such as branches, accounts and layouts are added later by
        // preencherListasBanco and preencherListasGerador. The type test on "numero" matters: the
        // workstation's plain "numero" also starts that way, yet montar needs it to be a line
        // edit.
        if (col == QLatin1String("filialmae") || col.startsWith(QLatin1String("situacao")) ||
            col == QLatin1String("conta") || col == QLatin1String("subconta") ||
            (col.startsWith(QLatin1String("numero")) && c.tipo == TipoCampo::Especial)) {
            w = new QComboBox(pai);
        } else if (col.startsWith(QLatin1String("diasparamudar")) || col == QLatin1String("diasvencimento")) {
            auto* s = new QSpinBox(pai);
            s->setRange(0, col == QLatin1String("diasvencimento") ? 365 : 99999);
            w = s;
        } else if (col == QLatin1String("boletocobrebemx")) {
            // As wide as its text: a click beside the text, on the empty rest of the row, ticks nothing.
            auto* k = new QCheckBox(c.legenda, pai);
            k->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            w = k;
        } else if (col == QLatin1String("posicaocodigobalanca")) {
            // One setting shown as two single digits. The registered widget is the surrounding
            // box, so the digits themselves are reached through spBalanca1 and spBalanca2.
            auto* box = new QWidget(pai);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            spBalanca1 = new QSpinBox(box);
            spBalanca2 = new QSpinBox(box);
            for (auto* s : {spBalanca1, spBalanca2}) {
                s->setRange(0, 9);
                h->addWidget(s);
            }
            spBalanca1->setValue(2);
            spBalanca2->setValue(4);
            w = box;
        } else if (col == QLatin1String("msgrodapecupom")) {
            memoMensagem = new QTextEdit(pai);
            memoMensagem->setMaximumHeight(60);
            w = memoMensagem;
        } else {
            auto* e = new QLineEdit(pai);
            // Here tamanho is a text length; 0 leaves the box at Qt's own limit.
            if (c.tamanho > 0)
                e->setMaxLength(c.tamanho);
            e->setText(c.inicial);
            if (c.tipo == TipoCampo::Numero || col == QLatin1String("limitevalor"))
                ui::Form::makeAmountField(e);
            // textEdited is sent only for the operator's typing, so the setText inside does not
            // call the handler again.
            if (c.tipo == TipoCampo::Minusculo)
                connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toLower()); });
            w = e;
        }
    }
    }
    w->setObjectName(c.coluna);
    // Keys must be unique, as a second insert under the same key would replace the first widget.
    // The "ecf." prefix keeps a workstation column apart from a general one of the same name.
    campos_.insert(chave.toLower(), w);
    // Only the address is kept, so the configuration lists must live as long as the form.
    descritores_.insert(chave.toLower(), &c);
    return w;
}

// Builds the whole window once. Order matters: tabs before groups, groups before fields, and the
// connections at the end, because they look up fields by key and cast them to the expected widget.
void T_FrmConfigParam::montar()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Configurações e parâmetros"), this));
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);
    // Page layouts by tab caption. value() returns null for an unknown caption and the result is
    // used unchecked, so the captions written below must match those of abasConfigParam, "&"
    // included.
    QMap<QString, QFormLayout*> formas;
    for (const QString& aba : config::abasConfigParam()) {
        auto* area = new QScrollArea(PageControl1);
        auto* pagina = new QWidget;
        auto* forma = new QFormLayout(pagina);
        area->setWidget(pagina);
        area->setWidgetResizable(true);
        PageControl1->addTab(area, aba);
        formas.insert(aba, forma);
        const QString painel = config::painelDaAba(aba);
        if (!painel.isEmpty())
            forma->addRow(new QLabel(painel, pagina));
    }
    formas.value(QStringLiteral("Fa&turamento"))
        ->addRow(new QLabel(QStringLiteral("Campos de tributação  transferido para a aba NFe - Tributação"), this));
    // The groups of a page (a tab or a printer page), each a box of its own in the order first used.
    QMap<QFormLayout*, QMap<QString, QFormLayout*>> grupos;
    const auto formaDoGrupo = [&grupos](QFormLayout* pagina, const QString& grupo) {
        if (grupo.isEmpty())
            return pagina;
        // The first use of a group inserts a null pointer through the reference, which is then set
        // to the new box's layout; later fields of that group find it there. Groups are kept per
        // page, so the same title on two pages gives two boxes.
        QFormLayout*& f = grupos[pagina][grupo];
        if (!f) {
            auto* box = new QGroupBox(grupo, pagina->parentWidget());
            box->setObjectName(QStringLiteral("grupo ") + grupo.trimmed());
            f = new QFormLayout(box);
            pagina->addRow(box);
        }
        return f;
    };
    // The printing tab shows the workstation's printer first, then each paper with its branch options.
    for (const char* g : {"Impressora", "Cupom", "Carnet", "Recibo", "Promissória", "Etiquetas"})
        formaDoGrupo(formas.value(QStringLiteral("Impressão")), QString::fromUtf8(g));
    QFormLayout* terminal = formaDoGrupo(formas.value(QStringLiteral("&Este Terminal")),
                                         QStringLiteral("Configurações Básicas"));
    cbFilialTerminal = new QComboBox(this);
    cbFilialTerminal->setEditable(true);
    terminal->addRow(QStringLiteral("Terminal Conectado à Filial:"), cbFilialTerminal);
    btAtivarIP = new QPushButton(QStringLiteral("&Ativar controle de IP"), this);
    terminal->addRow(btAtivarIP);

    const auto adicionar = [this](QFormLayout* f, const CampoConfig& c, const QString& chave) {
        QWidget* w = criarCampo(c, f->parentWidget(), chave);
        if (!c.dica.isEmpty())
            w->setToolTip(c.dica);
        // A check box already carries its caption, and a field with no caption inside a titled
        // group needs none, so both take the full row.
        if (qobject_cast<QCheckBox*>(w) || (c.legenda.isEmpty() && !c.grupo.isEmpty()))
            f->addRow(w);
        else
            f->addRow(c.legenda, w);
        return w;
    };
    for (const CampoConfig& c : config::camposConfigFinanc())
        adicionar(formaDoGrupo(formas.value(c.aba), c.grupo), c, c.coluna);
    // "Cobrança" also shows the days without sending a collection letter, which nothing stores.
    txtDiasNaoCobrar = new QLineEdit(QStringLiteral("30"), this);
    // Made by hand and not by criarCampo, so it has no key among the registered fields.
    txtDiasNaoCobrar->setObjectName(QStringLiteral("txtDiasNaoCobrar"));
    formaDoGrupo(formas.value(QStringLiteral("&Clientes")), QStringLiteral("Cobrança"))
        ->addRow(QStringLiteral("Qtd. máxima de dias permitida para não enviar cobrança:"), txtDiasNaoCobrar);
    // Workstation fields: basic group on "&Este Terminal", printer pages below it, printing on "Impressão".
    pcEcf = new QTabWidget(this);
    QMap<QString, QFormLayout*> paginasEcf;
    for (const auto& [nome, titulo] :
         {std::pair{QStringLiteral("ECF"), QStringLiteral("ECF ligado a este Terminal")},
          std::pair{QStringLiteral("PAF"), QStringLiteral("Dados Fiscais para Exportação PAF-ECF")}}) {
        auto* p = new QWidget(pcEcf);
        paginasEcf.insert(nome, new QFormLayout(p));
        pcEcf->addTab(p, titulo);
    }
    QGridLayout* naoTributados = nullptr;
    for (const CampoConfig& c : config::camposEcf()) {
        // Descriptors for "ECF" or "PAF" go to the printer pages; the others name a main tab.
        QFormLayout* pagina = paginasEcf.contains(c.aba) ? paginasEcf.value(c.aba) : formas.value(c.aba);
        const QString chave = QStringLiteral("ecf.") + c.coluna;
        if (c.grupo != QStringLiteral("Não Tributados")) {
            adicionar(formaDoGrupo(pagina, c.grupo), c, chave);
            continue;
        }
        // The non-taxed slots: a line for ICMS and one for ISS, a column for each kind.
        if (!naoTributados) {
            auto* box = new QGroupBox(c.grupo, pagina->parentWidget());
            box->setObjectName(QStringLiteral("grupo Não Tributados"));
            naoTributados = new QGridLayout(box);
            const char* colunas[] = {"Subst.", "Isento:", "Não Inc."};
            for (int i = 0; i < 3; ++i)
                naoTributados->addWidget(new QLabel(QString::fromUtf8(colunas[i]), box), 0, i + 1);
            naoTributados->addWidget(new QLabel(QStringLiteral("ICMS ->"), box), 1, 0);
            naoTributados->addWidget(new QLabel(QStringLiteral("ISS   ->"), box), 2, 0);
            pagina->addRow(box);
        }
        // The position in this list gives the cell: the first three fill the ICMS row, the last
        // three the ISS row. "naoincide" is 2, so row 1, column 3; "isencaoiss" is 4, so row 2,
        // column 2. A new slot must be listed here, since -1 would land on the row's caption.
        const int ordem = QStringList{QStringLiteral("substituicao"), QStringLiteral("isencao"),
                                      QStringLiteral("naoincide"), QStringLiteral("substituicaoiss"),
                                      QStringLiteral("isencaoiss"), QStringLiteral("naoincideiss")}
                              .indexOf(c.coluna);
        QWidget* w = criarCampo(c, naoTributados->parentWidget(), chave);
        naoTributados->addWidget(w, 1 + ordem / 3, 1 + ordem % 3);
    }
    btCopiarTerminal = new QPushButton(QStringLiteral("Copiar de outro t&erminal"), this);
    paginasEcf.value(QStringLiteral("ECF"))->addRow(btCopiarTerminal);
    paginasEcf.value(QStringLiteral("PAF"))->addRow(new QPushButton(QStringLiteral("Capturar Dados do ECF"), this));
    formas.value(QStringLiteral("&Este Terminal"))->addRow(pcEcf);

    pnlCopia = new QFrame(this);
    auto* pc = new QVBoxLayout(pnlCopia);
    gridCopia = new QTableView(pnlCopia);
    modeloCopia_ = new DataSetModel(this);
    modeloCopia_->setColumns({{QStringLiteral("modelo"), QStringLiteral("Modelo"), QString()},
                              {QStringLiteral("id"), QStringLiteral("IP"), QString()},
                              {QStringLiteral("numero"), QStringLiteral("Nr.:"), QString()}});
    gridCopia->setModel(modeloCopia_);
    ui::setupGrid(gridCopia);
    pc->addWidget(gridCopia);
    auto* pcb = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), pnlCopia);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), pnlCopia);
    pcb->addWidget(ok);
    pcb->addWidget(cancelar);
    pc->addLayout(pcb);
    // Hidden from the start so that the tab opens without the copy list.
    pnlCopia->hide();
    formas.value(QStringLiteral("&Este Terminal"))->addRow(pnlCopia);
    connect(ok, &QPushButton::clicked, pnlCopia, &QWidget::hide);
    connect(cancelar, &QPushButton::clicked, pnlCopia, &QWidget::hide);
    // The copy is made by clicking a row; the two buttons above only hide the panel.
    connect(gridCopia, &QTableView::clicked, this, [this](const QModelIndex& i) { copiarDoTerminal(i.row()); });

    // Desktop colour and picture (local files).
    QFormLayout* desktop = formas.value(QStringLiteral("&Desktop"));
    cbCorDesktop = new QComboBox(this);
    cbCorDesktop->addItems({QStringLiteral("clBlue"), QStringLiteral("clNavy"), QStringLiteral("clTeal"),
                            QStringLiteral("clGreen"), QStringLiteral("clMaroon"), QStringLiteral("clPurple"),
                            QStringLiteral("clGray"), QStringLiteral("clSilver"), QStringLiteral("clWhite"),
                            QStringLiteral("clBlack")});
    // addItems selects the first colour by itself; -1 shows that none has been chosen.
    cbCorDesktop->setCurrentIndex(-1);
    desktop->addRow(QStringLiteral("Cor do desktop:"), cbCorDesktop);
    imgDesktop = new QLabel(this);
    imgDesktop->setMinimumSize(160, 100);
    desktop->addRow(QStringLiteral("Imagem do desktop:"), imgDesktop);
    btProcurarImagem = new QPushButton(QStringLiteral("Procurar Imagem"), this);
    desktop->addRow(btProcurarImagem);

    QFormLayout* nfe = formaDoGrupo(formas.value(QStringLiteral("NFe - Tributação")),
                                    QStringLiteral("Processamento da NF-e pelo terminal"));
    // Both buttons end up in the same group box, and sharing a parent is what makes them exclude
    // each other.
    rbProcessamentoNormal = new QRadioButton(QStringLiteral("Processamento normal"), this);
    rbProcessamentoSP = new QRadioButton(QStringLiteral("Processamento por stored procedures"), this);
    nfe->addRow(rbProcessamentoNormal);
    nfe->addRow(rbProcessamentoSP);

    for (auto it = cpPalavrasRestaurar().begin(); it != cpPalavrasRestaurar().end(); ++it) {
        auto* b = new QPushButton(QStringLiteral("Restaurar padrão"), this);
        formas.value(it.key())->addRow(b);
        // A copy for the click handler, which runs long after the loop's iterator is gone.
        const QString palavra = it.value();
        botoesRestaurar.insert(palavra, b);
        connect(b, &QPushButton::clicked, this, [this, palavra] { restaurarPadrao(palavra); });
    }

    auto* botoes = new QHBoxLayout;
    btnFechaSalva = new QPushButton(QStringLiteral("&Fecha e Salva"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(btnFechaSalva);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    connect(btnFechaSalva, &QPushButton::clicked, this, &T_FrmConfigParam::btnFechaSalvaClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btCopiarTerminal, &QPushButton::clicked, this, &T_FrmConfigParam::btCopiarTerminalClick);
    connect(btAtivarIP, &QPushButton::clicked, this, &T_FrmConfigParam::btAtivarIPClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &T_FrmConfigParam::mudouAba);
    connect(cbCorDesktop, &QComboBox::textActivated, this, &T_FrmConfigParam::corDesktopEscolhida);
    // clicked is sent for the operator's click and not for setChecked, so showing a stored choice
    // does not start processamentoNFe.
    connect(rbProcessamentoNormal, &QRadioButton::clicked, this, [this] { processamentoNFe(false); });
    connect(rbProcessamentoSP, &QRadioButton::clicked, this, [this] { processamentoNFe(true); });
    // activated reports only picks by the operator, so filling in stored values does not run the
    // handler. The keys named here must be list fields, or the cast gives null and nothing is
    // connected.
    for (const char* lista : {"ecf.impressoracheque", "ecf.modelogaveta"})
        connect(qobject_cast<QComboBox*>(campo(QString::fromLatin1(lista))), &QComboBox::activated, this,
                &T_FrmConfigParam::modeloEcfEscolhido);
    connect(qobject_cast<QLineEdit*>(campo(QStringLiteral("ecf.numero"))), &QLineEdit::editingFinished, this,
            &T_FrmConfigParam::numeroEcfSaida);
    // currentTextChanged also follows changes made by code, so a loaded model sets the state of
    // the layout list as well. Only a model whose text starts with "99" enables it.
    connect(qobject_cast<QComboBox*>(campo(QStringLiteral("ecf.modelocarne"))), &QComboBox::currentTextChanged, this,
            [this](const QString& t) {
                campo(QStringLiteral("numerocarnegerador"))->setEnabled(t.startsWith(QLatin1String("99")));
            });
    // The items were added before the connection existed, so the starting state has to be set by
    // hand.
    campo(QStringLiteral("numerocarnegerador"))->setEnabled(false);
    // A model kept (the pick is refused while the desk holds items) gives the workstation its printer's
    // register number and the slots its printer has.
    connect(qobject_cast<QComboBox*>(campo(QStringLiteral("ecf.modelo"))), &QComboBox::activated, this, [this] {
        if (!modeloEcfSaida())
            return;
        modeloEcfEscolhido();
        posicoesDoModelo();
    });
    for (const char* lista : {"ecf.modeloimpressora", "ecf.modelocupom", "ecf.modelorecibo"}) {
        const QString chave = QString::fromLatin1(lista);
        connect(qobject_cast<QComboBox*>(campo(chave)), &QComboBox::activated, this,
                [this, chave] { impressoraTermicaEscolhida(chave); });
    }
    connect(btProcurarImagem, &QPushButton::clicked, this, [this] {
        const QString arquivo =
            ui::escolherArquivo(this, QString(), QStringLiteral("JPEG Image File (*.jpg)"), paths::home());
        // An empty name means that no file was chosen; the present picture then stays.
        if (!arquivo.isEmpty())
            imagemDesktopEscolhida(arquivo);
    });
    auto* boleto = qobject_cast<QLineEdit*>(campo(QStringLiteral("boletobancario")));
    // Leaving this field with S switches the workstation's own slip filling to N, so the two do
    // not stay on together after that choice.
    connect(boleto, &QLineEdit::editingFinished, this, [this, boleto] {
        if (boleto->text() == QLatin1String("S"))
            setTexto(QStringLiteral("ecf.preencherboleto"), QStringLiteral("N"));
    });
    auto* dias = qobject_cast<QLineEdit*>(campo(QStringLiteral("fatnrdias")));
    // An emptied box becomes 0 on leaving, so the field holds a number and not a blank.
    connect(dias, &QLineEdit::editingFinished, this, [dias] {
        if (dias->text().trimmed().isEmpty())
            dias->setText(QStringLiteral("0"));
    });
    auto* assistente = qobject_cast<QLineEdit*>(campo(QStringLiteral("ativarassistentegerencial")));
    // The notice appears when the field is left with S; nothing is checked on the server and the S
    // is kept.
    connect(assistente, &QLineEdit::editingFinished, this, [assistente] {
        if (assistente->text() == QLatin1String("S"))
            T_frmMensagens::Mensagem(
                QStringLiteral(
                    "Para utilizar essa opção seu servidor de dados precisa estar utilizando Event Scheduler, "
                    "certifique-se com o suporte técnico se não souber configurar. \r\nEVENT_SCHEDULER = ON"),
                u'I', {mbOk});
    });
    auto* superior = qobject_cast<QComboBox*>(campo(QStringLiteral("situacaoautomatica")));
    connect(superior, &QComboBox::activated, this, [] {
        T_frmMensagens::Mensagem(QStringLiteral("Cadastro de cliente será sensibilizado apenas no fechamento diário !"),
                                 u'I', {mbOk});
    });
    montarFerramentas();
    ligarContas();
    auto* diasInf = qobject_cast<QSpinBox*>(campo(QStringLiteral("diasparamudarsituacaoinferior")));
    auto* diasSup = qobject_cast<QSpinBox*>(campo(QStringLiteral("diasparamudarsituacao")));
    // Keeps this number of days above the one for the inferior situation: with 30 there, entering
    // 20 gives 31. setValue sends the signal again, but 31 is above 30 and the second call changes
    // nothing.
    connect(diasSup, &QSpinBox::valueChanged, this, [diasInf, diasSup](int v) {
        if (v <= diasInf->value())
            diasSup->setValue(diasInf->value() + 1);
    });
    // Only an operator with the right to change messages edits the collection messages.
    const bool mudaMsg = acesso::temDireito(QStringLiteral("outmudamsg"));
    campo(QStringLiteral("localcobrancaboleto"))->setEnabled(mudaMsg);
    campo(QStringLiteral("instrucaocobranca"))->setEnabled(mudaMsg);
}

// Fills the combos whose choices are table rows. montar must have run, since the boxes are looked
// up by key. The branch query is not guarded, so its error goes to the caller, while the lists
// filled by the lambda report theirs and go on.
void T_FrmConfigParam::preencherListasBanco()
{
    auto* filiais = qobject_cast<QComboBox*>(campo(QStringLiteral("filialmae")));
    cbFilialTerminal->clear();
    filiais->clear();
    const DataSet f =
        _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    for (int i = 0; i < f.recordCount(); ++i) {
        const QString cod = f.field(i, QStringLiteral("codigofilial")).asString();
        const QString item = cod + QStringLiteral(" ") + f.field(i, QStringLiteral("descricao")).asString();
        cbFilialTerminal->addItem(item);
        // A branch cannot be its own parent, so the current one is left out of this list but stays
        // in the terminal's.
        if (cod != glb_filial)
            filiais->addItem(item);
    }
    // The box is editable, so the bare code can be shown although the items read code and name.
    cbFilialTerminal->setCurrentText(glb_filial);
    // Branch 00001 gets no parent to choose; its box is disabled.
    filiais->setEnabled(glb_filial != QLatin1String("00001"));

    // Empties a combo, adds the fixed entries and then one item per row, built from column a, the
    // separator and column b. If the query fails the operator is told and the fixed entries
    // remain.
    auto preencher = [](QComboBox* cb, const QString& sql, const Params& p, const QString& a, const QString& sep,
                        const QString& b, const QStringList& primeiros = {}) {
        cb->clear();
        cb->addItems(primeiros);
        try {
            const DataSet d = _dm().ConnecDm.select(sql, p);
            for (int i = 0; i < d.recordCount(); ++i)
                cb->addItem(d.field(i, a).asString() + sep + d.field(i, b).asString());
        } catch (const DbError& e) {
            cadastro::avisarErroBanco(e);
        }
    };
    const Params pf = {{QStringLiteral("filial"), glb_filial}};
    // The blank first entry lets the operator choose no situation at all.
    preencher(qobject_cast<QComboBox*>(campo(QStringLiteral("situacaoautomaticainferior"))),
              QStringLiteral("select restritiva, descricao from situacaocli limit 1000"), {},
              QStringLiteral("restritiva"), QStringLiteral(" "), QStringLiteral("descricao"), {QString()});
    // Unlike the list above, this one offers only the situations marked 'S' in restritiva.
    preencher(qobject_cast<QComboBox*>(campo(QStringLiteral("situacaoautomatica"))),
              QStringLiteral("select restritiva, descricao from situacaocli where restritiva = 'S'"), {},
              QStringLiteral("restritiva"), QStringLiteral(" "), QStringLiteral("descricao"), {QString()});
    preencher(qobject_cast<QComboBox*>(campo(QStringLiteral("conta"))),
              QStringLiteral("select conta, descricao from despesas where codigofilial = :filial order by conta"), pf,
              QStringLiteral("conta"), QStringLiteral(" "), QStringLiteral("descricao"), {QString()});
    preencherListasGerador();
    auto* conta = qobject_cast<QComboBox*>(campo(QStringLiteral("conta")));
    // The subaccounts depend on the account, so they are read when one is picked. The query takes
    // the first five characters of the item: "00012 Aluguel" searches for "00012". This relies on
    // account codes of five characters. The lambda is captured by value because it is used after
    // this method has returned.
    connect(conta, &QComboBox::textActivated, this, [this, preencher](const QString& item) {
        preencher(
            qobject_cast<QComboBox*>(campo(QStringLiteral("subconta"))),
            QStringLiteral("select idsubconta, descricao from despesasub where idconta = :conta and codigofilial = "
                           ":filial order by idconta"),
            {{QStringLiteral("conta"), item.left(5)}, {QStringLiteral("filial"), glb_filial}},
            QStringLiteral("idsubconta"), QStringLiteral(" "), QStringLiteral("descricao"), {QString()});
    });
}

// The booklet and label layouts of the designer, each list keeping the layout it showed (the designer
// may have added, renamed or removed layouts meanwhile).
void T_FrmConfigParam::preencherListasGerador()
{
    const auto preencher = [this](const char* chave, const QString& tipo, const QString& primeiro) {
        auto* cb = qobject_cast<QComboBox*>(campo(QString::fromLatin1(chave)));
        // Has to be read before clear() empties the box. Only the id in front of the first space
        // is kept, so "12 - Modelo A" gives "12" and a renamed layout is still found.
        const QString atual = cb->currentText().section(QLatin1Char(' '), 0, 0);
        cb->clear();
        cb->addItem(primeiro);
        try {
            const DataSet d = _dm().ConnecDm.select(
                QStringLiteral("select id, nomerelatorio from geradormaster where TipoRelatorio = :t order by id"),
                {{QStringLiteral("t"), tipo}});
            for (int i = 0; i < d.recordCount(); ++i)
                cb->addItem(d.field(i, QStringLiteral("id")).asString() + QStringLiteral(" - ") +
                            d.field(i, QStringLiteral("nomerelatorio")).asString());
        } catch (const DbError& e) {
            cadastro::avisarErroBanco(e);
        }
        // The space ends the id: "12 " begins "12 - Modelo A" but not "120 - Modelo B". A box that
        // showed nothing has nothing to restore.
        if (!atual.isEmpty())
            setTexto(QString::fromLatin1(chave), atual + QStringLiteral(" "));
    };
    // The second argument must match the text stored in TipoRelatorio. Booklets get a blank first
    // entry, labels an explicit "0 - Nenhuma".
    preencher("numerocarnegerador", QStringLiteral("Carnê"), QString());
    preencher("numeroetiquetagerador", QStringLiteral("Etiqueta"), QStringLiteral("0 - Nenhuma"));
}

// Loads the values at the first show only; a later show must not overwrite what the operator has
// changed but not yet saved. The flag is set before carregar, so a show event arriving during the
// load does not start a second one.
void T_FrmConfigParam::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    if (!ativado_) {
        ativado_ = true;
        carregar();
        // Queued, so the message opens after this event has been handled and not in the middle of
        // showing the window. With the form as context the call is dropped if the form is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { avisoAtualizacao(); }, Qt::QueuedConnection);
    }
}

// Asks for the text about this version, operator and branch, and does nothing when it is empty.
// The second call, with true as its last argument, is made only if the message was shown and its
// window returned true.
void T_FrmConfigParam::avisoAtualizacao()
{
    const QString aviso =
        VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_frmConfigParam"), glb_operador, glb_filial, false);
    if (!aviso.isEmpty() && T_frmMensagemAtualizacao::Mensagem(
                                aviso, QStringLiteral("Formulário de configuração TOLV.net"),
                                QStringLiteral("Olá ") + glb_operador + QStringLiteral("!") +
                                    QStringLiteral(" Esta mensagem é sobre novas implementações na versão ") +
                                    glb_versao + QStringLiteral(" do TOLV.net")))
        VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_frmConfigParam"), glb_operador, glb_filial, true);
}
