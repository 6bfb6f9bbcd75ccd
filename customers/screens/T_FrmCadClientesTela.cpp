// The customer record's pages: the boxes under their names, grouped as the operator sees them.
#include "customers/Cadastro.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/ui/CampoMaiusculo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list is built once, on the first call, and handed out by reference. Several pages share it,
// so a page that needs other entries must change a copy, as montarPagina1 does for its own state
// box.
const QStringList& siglasUf()
{
    static const QStringList l = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT",
                                  "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "TO"};
    return l;
}

// A group of labelled boxes laid out in rows of up to three pairs.
class Grupo {
public:
    // The group box belongs to the page and the grid to the group box. A Grupo is only a builder
    // that lives on the stack of a montarPagina method: when it goes out of scope the widgets
    // stay, and nothing more can be added to that group.
    Grupo(QWidget* pagina, QVBoxLayout* coluna, const QString& titulo)
    {
        box_ = new QGroupBox(titulo, pagina);
        grid_ = new QGridLayout(box_);
        coluna->addWidget(box_);
    }
    // Returns w with its own type, so a page can create a box, place it and store it in its member
    // in one statement. The widget arrives without a parent and gets the group box as its owner
    // here. The object name is set from nome, which the pages keep equal to the member's name in
    // nearly every case.
    template <class W>
    W* add(W* w, const char* nome, const QString& rotulo, int span = 1)
    {
        w->setParent(box_);
        w->setObjectName(QLatin1String(nome));
        // A pair takes one column for the caption and span for the box, out of six. After a box
        // with span 3 the position is 4, so a plain pair still fits (4 + 1 + 1 = 6); the next
        // plain pair would give 8 and starts a new row. A span of 5 fills a row by itself.
        if (col_ + 1 + span > 6) {
            ++linha_;
            col_ = 0;
        }
        // Without a caption the label's cell stays empty but is still counted, so buttons and
        // pictures line up with the boxes above and below them.
        if (!rotulo.isEmpty())
            grid_->addWidget(new QLabel(rotulo, box_), linha_, col_);
        grid_->addWidget(w, linha_, col_ + 1, 1, span);
        col_ += 1 + span;
        return w;
    }
    // Starts a new row at once. It does not add up with the automatic wrap in add(): the column is
    // back at 0, so the next box goes in this row and not one further down.
    void quebra()
    {
        ++linha_;
        col_ = 0;
    }
    QGroupBox* box() { return box_; }

private:
    QGroupBox* box_;
    QGridLayout* grid_;
    // The next free cell. The column runs from 0 to 6, and 6 means the row is full, so the next
    // add() wraps.
    int linha_ = 0;
    int col_ = 0;
};

// A limit of 0 leaves Qt's own maximum length in place. The box has no parent yet; Grupo::add
// gives it one, so a box made here must be passed on to a group.
QLineEdit* caixa(int maximo = 0, bool maiusculas = false)
{
    auto* e = new QLineEdit;
    if (maximo > 0)
        e->setMaxLength(maximo);
    if (maiusculas)
        ui::campoMaiusculo(e);
    return e;
}

QLineEdit* caixaData()
{
    auto* e = new QLineEdit;
    // Each 9 asks for a digit and the underscore marks an empty place. The mask checks digits
    // only, not the calendar, so 99/99/9999 fits it. An empty box does not read as an empty
    // string: text() drops the blanks but keeps the separators and returns "//".
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QLineEdit* caixaValor()
{
    auto* e = new QLineEdit;
    ui::Form::makeAmountField(e);
    // Set after makeAmountField, so amounts line up on the right whatever alignment that call
    // leaves.
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Called without arguments it gives an empty list that also accepts typed text; pass false where
// only listed entries may be chosen.
QComboBox* lista(const QStringList& itens = {}, bool editavel = true)
{
    auto* c = new QComboBox;
    c->setEditable(editavel);
    // The first item added to an empty box becomes the current one. That is why lists that must
    // start blank begin with "", while a Sim/Não list starts on "Sim".
    c->addItems(itens);
    // Text typed in an editable box and confirmed with Enter stays in the box and is not added to
    // the list. It has no effect on the fixed lists.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QToolButton* botaoMais(const QString& dica = QString())
{
    auto* b = new QToolButton;
    b->setText(QStringLiteral("+"));
    b->setToolTip(dica);
    // Tab passes over the button and a click on it leaves the focus in the box the operator was
    // filling in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Returns the inner page, which is the parent for the groups, and gives its column back through
// coluna. The widget that the tab holds is the scroll area, so abas->widget(i) is not the page
// returned here.
QWidget* novaPagina(QTabWidget* abas, const QString& titulo, QVBoxLayout*& coluna)
{
    auto* scroll = new QScrollArea(abas);
    // Lets the page grow with the window; scroll bars appear only when the page needs more room
    // than the tab has.
    scroll->setWidgetResizable(true);
    auto* p = new QWidget;
    // The layout must exist before setWidget: Qt does not show a scroll area's content if its
    // layout is added afterwards.
    coluna = new QVBoxLayout(p);
    // The page was created without a parent; from here on the scroll area owns it.
    scroll->setWidget(p);
    abas->addTab(scroll, titulo);
    return p;
}

} // namespace

// Builds the first tab. Each Grupo is filled in reading order and add() works out the rows, so a
// box inserted or widened in the middle moves the ones after it in the same group.
void T_FrmCadClientes::montarPagina1()
{
    QVBoxLayout* col;
    QWidget* p = novaPagina(PageControl1, QStringLiteral("&Dados Cadastrais"), col);
    Grupo b(p, col, QStringLiteral("Informações Básicas do Cliente"));
    TxtNome = b.add(caixa(50, true), "TxtNome", QStringLiteral("Nome:"), 3);
    TxtApelido = b.add(caixa(30, true), "TxtApelido", QStringLiteral("Apelido:"));
    txtNasc = b.add(caixaData(), "txtNasc", QStringLiteral("Dt.Nasc.:"));
    txtSexo = b.add(caixa(1, true), "txtSexo", QStringLiteral("Sexo(M/F):"));
    lblsexo = b.add(new QLabel(QStringLiteral("...")), "lblsexo", QString());
    // The leading empty entry is the one shown at first, so a new record starts with no marital
    // status chosen. The list is fixed, so text outside it cannot be entered.
    cbocivil = b.add(lista({"", "solteiro(a)", "casado(a)", "viúvo(a)", "separado(a)", "outros..."}, false), "cbocivil",
                     QStringLiteral("Estado Civil:"));
    TxtConjuge = b.add(caixa(40, true), "TxtConjuge", QStringLiteral("Cônjuge:"), 3);
    cbotipo = b.add(lista({}, false), "cbotipo", QStringLiteral("Tipo Cliente:"));
    SpeedButton7 = b.add(botaoMais(), "SpeedButton7", QString());
    txtproprietario = b.add(caixa(30, true), "txtproprietario", QStringLiteral("Prop./Diretor:"));

    Grupo c(p, col, QStringLiteral("Informações de Contacto"));
    cboTipoEndereco = c.add(lista(), "cboTipoEndereco", QStringLiteral("Tipo End. :"));
    TxtEndereco = c.add(caixa(50, true), "TxtEndereco", QStringLiteral("Endereço:"), 2);
    // Does not fit beside the address: the type takes 2 columns and the address 3, and 5 + 1 + 1
    // is more than 6. The number therefore opens the second row.
    txtnumero = c.add(caixa(8, true), "txtnumero", QStringLiteral("Número:"));
    cboTipoBairro = c.add(lista(), "cboTipoBairro", QStringLiteral("Tipo Bairro :"));
    TxtBairro = c.add(caixa(20, true), "TxtBairro", QStringLiteral("Bairro:"), 2);
    TxtCep = c.add(caixa(10), "TxtCep", QStringLiteral("Cep:"));
    TxtEstado = c.add(lista([] {
                          QStringList l = siglasUf();
                          // Works on the local copy, so the shared list keeps its entries. The new
                          // entry takes the place of "SE", index 24, and "SE" and "TO" move one
                          // down.
                          l.insert(l.indexOf(QStringLiteral("SE")), QStringLiteral("SP"));
                          return l;
                      }()),
                      "TxtEstado", QStringLiteral("UF :"));
    // What is typed stands as typed: only an entry picked from the list is a state's full entry.
    TxtEstado->setCompleter(nullptr);
    txtCidade = c.add(lista(), "txtCidade", QStringLiteral("Cidade:"), 2);
    TxtTel1 = c.add(caixa(16), "TxtTel1", QStringLiteral("Telefone(1):"));
    TxtTel2 = c.add(caixa(16), "TxtTel2", QStringLiteral("Tel(2):"));
    TxtCel = c.add(caixa(16), "TxtCel", QStringLiteral("Celular:"));
    TxtFax = c.add(caixa(16), "TxtFax", QStringLiteral("Fax:"));
    Txtemail = c.add(caixa(45), "Txtemail", QStringLiteral("Email:"));
    btEnviaEmail = c.add(botaoMais(QStringLiteral("Enviar e-mail")), "btEnviaEmail", QString());
    txtSite = c.add(caixa(100), "txtSite", QStringLiteral("Web Site:"));
    btVisitaSite = c.add(botaoMais(QStringLiteral("Visitar site")), "btVisitaSite", QString());
    // Fixed list that starts on its empty entry, as the marital status does.
    cboTipoResidencia = c.add(lista({"", "Alugada", "Própria", "Financiada", "Cedida", "Outra condição"}, false),
                              "cboTipoResidencia", QStringLiteral("Tipo Res:"));
    txtValorAluguel = c.add(caixaValor(), "txtValorAluguel", QStringLiteral("Valor Alu./Fin.:"));

    Grupo d(p, col, QStringLiteral("Documentação"));
    // Room for the 11 bare digits of a CPF, and below for the 14 of a CNPJ: the punctuated forms,
    // 14 and 18 characters long, do not fit. In spite of the member names no input mask is set
    // here.
    MaskCpf = d.add(caixa(11), "MaskCpf", QStringLiteral("CPF:"));
    MaskCnpj = d.add(caixa(14), "MaskCnpj", QStringLiteral("CNPJ:"));
    TxtIns = d.add(caixa(20, true), "TxtIns", QStringLiteral("Inscrição.:"));
    TxtIden = d.add(caixa(15, true), "TxtIden", QStringLiteral("RG :"));

    Grupo a(p, col, QStringLiteral("Informações Adicionais"));
    TxtPai = a.add(caixa(40, true), "TxtPai", QStringLiteral("Pai:"), 2);
    TxtMae = a.add(caixa(40, true), "TxtMae", QStringLiteral("Mãe:"), 2);
    // The two names have filled the row (3 + 3 columns), and the notes below take a whole row with
    // their span of 5.
    a.quebra();
    MemObs = a.add(new QPlainTextEdit, "MemObs", QStringLiteral("Observações:"), 5);
    MemObs->setMaximumHeight(70);
    auto* prox = new QPushButton(QStringLiteral("próxima aba"), p);
    prox->setObjectName(QStringLiteral("btprox1"));
    // The next page is found by its position: 1 is the second tab. The buttons on the first four
    // pages go to 1, 2, 3 and 4, so the montarPagina methods must run in the order of their
    // numbers, and a tab inserted between them needs these indexes changed.
    connect(prox, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(1); });
    col->addWidget(prox, 0, Qt::AlignRight);
    // Takes up the spare height at the bottom; without it the groups would be stretched apart on a
    // tall window.
    col->addStretch();
}

// Builds the second tab: other address, work, spouse and photo. The state boxes here accept typed
// text as well as a listed entry, and start on the first entry of the shared list.
void T_FrmCadClientes::montarPagina2()
{
    QVBoxLayout* col;
    QWidget* p = novaPagina(PageControl1, QStringLiteral("&Dados Complementares"), col);
    Grupo e(p, col, QStringLiteral("Endereço Complementar"));
    TxtEnd2 = e.add(caixa(50, true), "TxtEnd2", QStringLiteral("Endereço:"), 3);
    TxtCep2 = e.add(caixa(10), "TxtCep2", QStringLiteral("Cep:"));
    Txtbai2 = e.add(caixa(20, true), "Txtbai2", QStringLiteral("Bairro:"));
    TxtCid2 = e.add(caixa(30, true), "TxtCid2", QStringLiteral("Cidade:"));
    ComboEst2 = e.add(lista(siglasUf()), "ComboEst2", QStringLiteral("UF:"));

    Grupo t(p, col, QStringLiteral("Dados do Trabalho"));
    TxtTrab = t.add(caixa(30, true), "TxtTrab", QStringLiteral("Loc. Trab.:"), 2);
    txtCNPJTrab = t.add(caixa(14), "txtCNPJTrab", QStringLiteral("CNPJ:"));
    TxtTrabEnd = t.add(caixa(40, true), "TxtTrabEnd", QStringLiteral("Endereço:"), 2);
    TxtCepTrab = t.add(caixa(10), "TxtCepTrab", QStringLiteral("Cep:"));
    TxtBaiTra = t.add(caixa(20, true), "TxtBaiTra", QStringLiteral("Bairro:"));
    TxtTraCid = t.add(caixa(30, true), "TxtTraCid", QStringLiteral("Cidade:"));
    ComboEstTrab = t.add(lista(siglasUf()), "ComboEstTrab", QStringLiteral("UF:"));
    txtprofis = t.add(lista(), "txtprofis", QStringLiteral("Profissão:"));
    SpeedButton4 = t.add(botaoMais(), "SpeedButton4", QString());
    QStringList anos;
    // Gives 31 entries, "0" to "30", so the position of an entry equals its number of years.
    // Starting the list at another value would break that match.
    for (int i = 0; i <= 30; ++i)
        anos << QString::number(i);
    cbotempotrabalho = t.add(lista(anos, false), "cbotempotrabalho", QStringLiteral("Tempo de trabalho (anos)"));
    txtSalario = t.add(caixaValor(), "txtSalario", QStringLiteral("Salário / Renda :"));
    TxtTelTrab = t.add(caixa(16), "TxtTelTrab", QStringLiteral("Telefone:"));

    Grupo c(p, col, QStringLiteral("Dados do Cônjuge"));
    // The group box itself is kept, so the spouse's data can be enabled, disabled or hidden in one
    // call that reaches all the boxes inside. It does not pass through add(), so its object name
    // is set by hand.
    grpConjuge = c.box();
    grpConjuge->setObjectName(QStringLiteral("grpConjuge"));
    TxttrabConj = c.add(caixa(25, true), "TxttrabConj", QStringLiteral("Loc.Trab.:"));
    txtprofconj = c.add(lista(), "txtprofconj", QStringLiteral("Profissão:"));
    SpeedButton6 = c.add(botaoMais(), "SpeedButton6", QString());
    MaskCpfConj = c.add(caixa(11), "MaskCpfConj", QStringLiteral("CPF:"));
    TxtIdenConj = c.add(caixa(15, true), "TxtIdenConj", QStringLiteral("Identidade:"));
    TxtNascConj = c.add(caixaData(), "TxtNascConj", QStringLiteral("Dt.Nasc.:"));
    TxtEndConj = c.add(caixa(40, true), "TxtEndConj", QStringLiteral("Endereço:"), 2);
    TxtCepConj = c.add(caixa(10), "TxtCepConj", QStringLiteral("Cep:"));
    TxtBaiConj = c.add(caixa(25, true), "TxtBaiConj", QStringLiteral("Bairro:"));
    TxtCidConj = c.add(caixa(30, true), "TxtCidConj", QStringLiteral("Cidade:"));
    TxtEstConj = c.add(lista(siglasUf()), "TxtEstConj", QStringLiteral("UF:"));
    txtSalConj = c.add(caixaValor(), "txtSalConj", QStringLiteral("Renda : "));
    TxtTelConj = c.add(caixa(16), "TxtTelConj", QStringLiteral("Tel.:"));

    Grupo f(p, col, QStringLiteral(" Fotografia do cliente"));
    imgFoto = f.add(new QLabel, "imgFoto", QString(), 3);
    // The fixed size is also the target that SpeedButton9Click scales the webcam picture to; with
    // a size that followed the layout, the preview would vary with the window.
    imgFoto->setFixedSize(160, 160);
    imgFoto->setFrameShape(QFrame::Box);
    imgFoto->setAlignment(Qt::AlignCenter);
    // The picture uses 4 columns (1 + 3), so this button completes the row and the webcam button
    // wraps to the next one.
    btCarregaImg = f.add(new QPushButton(QStringLiteral("Foto...")), "btCarregaImg", QString());
    SpeedButton9 = f.add(new QPushButton(QStringLiteral("Webcam...")), "SpeedButton9", QString());
    auto* prox = new QPushButton(QStringLiteral("próxima aba"), p);
    prox->setObjectName(QStringLiteral("btprox2"));
    connect(prox, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(2); });
    col->addWidget(prox, 0, Qt::AlignRight);
    col->addStretch();
}

// Builds the third tab, the guarantor's data and the references, with the same helpers and the
// same rule for the tab order as the pages before it.
void T_FrmCadClientes::montarPagina3()
{
    QVBoxLayout* col;
    QWidget* p = novaPagina(PageControl1, QStringLiteral("Avalista e &Referências"), col);
    Grupo a(p, col, QStringLiteral("Informações do Avalista"));
    TxtAval = a.add(caixa(40, true), "TxtAval", QStringLiteral("Nome:"), 3);
    TxtTrabAval = a.add(caixa(25, true), "TxtTrabAval", QStringLiteral("Loc.Trab.:"));
    TxtProfAval = a.add(lista(), "TxtProfAval", QStringLiteral("Profissão:"));
    SpeedButton5 = a.add(botaoMais(), "SpeedButton5", QString());
    MaskCpfAval = a.add(caixa(11), "MaskCpfAval", QStringLiteral("CPF:"));
    TxtIdenAval = a.add(caixa(15, true), "TxtIdenAval", QStringLiteral("Identidade:"));
    txtNascAval = a.add(caixaData(), "txtNascAval", QStringLiteral("Dt.Nasc.:"));
    Grupo c(p, col, QStringLiteral("Informações de Contacto do Avalista"));
    TxtEndAval = c.add(caixa(40, true), "TxtEndAval", QStringLiteral("Endereço:"), 2);
    TxtCepaval = c.add(caixa(10), "TxtCepaval", QStringLiteral("Cep:"));
    TxtBaiAval = c.add(caixa(20, true), "TxtBaiAval", QStringLiteral("Bairro:"));
    TxtCidAval = c.add(caixa(20, true), "TxtCidAval", QStringLiteral("Cidade:"));
    TxtEstAval = c.add(lista(siglasUf()), "TxtEstAval", QStringLiteral("UF:"));
    TxtTelAval = c.add(caixa(16), "TxtTelAval", QStringLiteral("Telefone:"));
    Grupo r(p, col, QStringLiteral("Renda do Avalista"));
    cboSalAval = r.add(lista(clientes::multiplosSalario(), false), "cboSalAval", QString());
    // Starts on the second entry instead of the first, so multiplosSalario() must supply at least
    // two.
    cboSalAval->setCurrentIndex(1);
    txtRenAval = r.add(caixaValor(), "txtRenAval", QStringLiteral("Renda R$:"));
    Grupo f(p, col, QStringLiteral("Referências comerciais consultadas/ :"));
    // Span 5 and no caption: the box takes the whole row after an empty caption cell.
    txtReferencia = f.add(new QPlainTextEdit, "txtReferencia", QString(), 5);
    txtReferencia->setMaximumHeight(80);
    auto* prox = new QPushButton(QStringLiteral("próxima aba"), p);
    prox->setObjectName(QStringLiteral("btprox3"));
    connect(prox, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(3); });
    col->addWidget(prox, 0, Qt::AlignRight);
    col->addStretch();
}

// Builds the fourth tab. It mixes boxes the operator fills in with read-only ones that only code
// can fill.
void T_FrmCadClientes::montarPagina4()
{
    QVBoxLayout* col;
    QWidget* p = novaPagina(PageControl1, QStringLiteral("A&nálise de crédito"), col);
    Grupo c(p, col, QStringLiteral("Cobrança"));
    ComboSit = c.add(lista({}, false), "ComboSit", QStringLiteral("Situação:"));
    btCadSit = c.add(botaoMais(QStringLiteral("adicionar situação")), "btCadSit", QString());
    txtate = c.add(caixaData(), "txtate", QStringLiteral("Não cobrar até:"));
    TxtSempre = c.add(lista({"Sim", "Não"}, false), "TxtSempre", QStringLiteral("Sempre no Venc.:"));
    TxtDias = c.add(caixa(3), "TxtDias", QStringLiteral("Cobrar após n/Dias:"));
    txtdiasvenc = c.add(caixa(2), "txtdiasvenc", QStringLiteral("Dias p/ 1º venc.:"));
    rxdiacob = c.add(caixa(2), "rxdiacob", QStringLiteral("Dia de cobrança:"));
    txtarea = c.add(lista({}, false), "txtarea", QStringLiteral("Área:"));
    SpeedButton3 = c.add(botaoMais(QStringLiteral("Manutenção de Fornecedores...")), "SpeedButton3", QString());
    Grupo r(p, col, QStringLiteral("Informações sobre a renda"));
    txtRendaComprovada = r.add(caixaValor(), "txtRendaComprovada", QStringLiteral("Renda Comprovada :"));
    // Read-only stops typing but not setText(), so the program can still write the amount. The
    // gross total below works the same way.
    txtRendaComprovada->setReadOnly(true);
    txtRendaComplementar = r.add(caixaValor(), "txtRendaComplementar", QStringLiteral("Renda complementar : "));
    txtTotalRendaBruta = r.add(caixaValor(), "txtTotalRendaBruta", QStringLiteral("Total da Renda bruta : "));
    txtTotalRendaBruta->setReadOnly(true);
    VlrCred = r.add(caixaValor(), "VlrCred", QStringLiteral("Crédito Concedido"));
    Grupo i(p, col, QStringLiteral("Informações Sobre Compra e Pagamentos :"));
    txtdebito = i.add(caixaValor(), "txtdebito", QStringLiteral("Débito:"));
    txtSaldo = i.add(caixaValor(), "txtSaldo", QStringLiteral("Saldo :"));
    txtUltPgt = i.add(caixaValor(), "txtUltPgt", QStringLiteral("Último vlr. pago R$:"));
    // The two dates in this group use a plain box and not caixaData(): they are display only, and
    // without a mask an empty one reads as an empty string.
    txtDatPgt = i.add(caixa(), "txtDatPgt", QStringLiteral("Data Último pgt."));
    datultcompra = i.add(caixa(), "datultcompra", QStringLiteral("Data Último compra:"));
    TxtQtdcarta = i.add(caixa(), "TxtQtdcarta", QStringLiteral("Qtd. carta cobrança:"));
    txtUltCarta = i.add(caixa(), "txtUltCarta", QStringLiteral("Data última carta:"));
    // The whole group is display only. A box added to it must join this list, or the operator will
    // be able to type in it.
    for (QLineEdit* e : {txtdebito, txtSaldo, txtUltPgt, txtDatPgt, datultcompra, TxtQtdcarta, txtUltCarta})
        e->setReadOnly(true);
    // Unlike the buttons of the first three pages this one is kept in a member, so other methods
    // of the screen can reach it.
    BitBtn4 = new QPushButton(QStringLiteral("próxima aba"), p);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    connect(BitBtn4, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(4); });
    col->addWidget(BitBtn4, 0, Qt::AlignRight);
    col->addStretch();
}

// Builds the fifth tab, which holds tabs of its own. Two of the inner pages get their content from
// montarDebito and montarSuporte; this method supplies their scrolling page and column.
void T_FrmCadClientes::montarPagina5()
{
    QVBoxLayout* col;
    QWidget* p = novaPagina(PageControl1, QStringLiteral("&Serviços"), col);
    auto* abas = new QTabWidget(p);
    abas->setObjectName(QStringLiteral("PageControl2"));
    col->addWidget(abas);
    QVBoxLayout* ccol;
    QWidget* contrato = novaPagina(abas, QStringLiteral("Dados do Contrato"), ccol);
    Grupo g(contrato, ccol, QString());
    txtvlrcontrato = g.add(caixaValor(), "txtvlrcontrato", QStringLiteral("Valor do contrato R$:"));
    // Created although it is never shown on this page, so code that reads or writes the member
    // finds a valid box. It has no caption, since hiding the box would leave the caption behind,
    // and it still uses up two columns of the row.
    txtpercsalario = g.add(caixa(), "txtpercsalario", QString());
    txtpercsalario->hide();
    txtdesconto = g.add(caixaValor(), "txtdesconto", QStringLiteral("Desconto R$:"));
    datadesconto = g.add(caixaData(), "datadesconto", QStringLiteral("Desconto válido até:"));
    txtvendedor = g.add(lista({}, false), "txtvendedor", QStringLiteral("Vendedor associado:"));
    cboServ = g.add(lista(), "cboServ", QStringLiteral("Serviço  Contratado :"));
    SpeedButton2 = g.add(botaoMais(), "SpeedButton2", QString());
    datacontrato = g.add(caixaData(), "datacontrato", QStringLiteral("Data Assinatura Contrato:"));
    validadecontrato = g.add(caixaData(), "validadecontrato", QStringLiteral("Validade Contrato:"));
    // Also created and hidden, for the same reason. A widget hidden explicitly stays hidden when
    // its page is shown.
    cboat = g.add(lista({"Sim", "Não"}, false), "cboat", QString());
    cboat->hide();
    // Assigned before montarDebito and montarSuporte run, so the member is already valid inside
    // them.
    PageControl2 = abas;
    QVBoxLayout* dcol;
    // Only the page is passed on; its layout() is the same column that dcol points to.
    montarDebito(novaPagina(abas, QStringLiteral("Débito"), dcol));
    QVBoxLayout* scol;
    QWidget* suporte = novaPagina(abas, QStringLiteral("Suporte"), scol);
    // Comes before the notes group, so whatever it adds to the page's column stands above the
    // notes. The stretch has to stay last.
    montarSuporte(suporte);
    Grupo s(suporte, scol, QStringLiteral("Observações do serviço"));
    obsServ = s.add(new QPlainTextEdit, "obsServ", QString(), 5);
    obsServ->setMaximumHeight(60);
    scol->addStretch();
}

// Builds the tab with the invoice's tax choices. The CFOP takes 3 columns, and the CST list with
// its 4 no longer fits beside it, so it opens the second row and the ICMS rate completes it.
void T_FrmCadClientes::montarPagina6()
{
    QVBoxLayout* col;
    QWidget* p = novaPagina(PageControl1, QStringLiteral("NFe"), col);
    Grupo g(p, col, QString());
    cboCFOP = g.add(lista({"5.102"}, false), "cboCFOP", QStringLiteral("CFOP Emissão NFe:"), 2);
    cstICMS = g.add(
        lista({"00 - Tributada Integralmente", "10 - Tributada e com cobrança de ICMS por substituição tributária",
               "20 - Com redução da Base de Cálculo",
               "30 - Isenta ou não tributada com cob.  de ICMS por subst. tributária", "40 - Isenta",
               "41 - Não Tributada", "50 - Suspensão", "51 - Diferimento",
               "60 - ICMS cobrado anteriormente  por substituição tributária",
               "70 - Com redução de base de cálculo e cobrança de icms por subsituição tributária",
               "80 - Não Incidência", "90 - Outras", "NN - Sem classificação Fiscal"},
              false),
        "cstICMS", QStringLiteral("CST ICMS:"), 3);
    cboIcms = g.add(lista({"17.00", "7.00", "12.00", "25.00", "27.00", "00.00", "20.00"}, false), "cboIcms",
                    QStringLiteral("Aliquota ICMS:"));
    // In a fixed list the text must match an entry exactly. "0.00" would match nothing and leave
    // the first entry, "17.00", selected.
    cboIcms->setCurrentText(QStringLiteral("00.00"));
    icmsST = g.add(caixaValor(), "icmsST", QStringLiteral("Alíquota ICMS ST:"));
    MVAST = g.add(caixaValor(), "MVAST", QStringLiteral("MVA ICMS ST:"));
    col->addStretch();
}

// Adds two tabs in one call, so the tab position and the page number part ways after this method.
void T_FrmCadClientes::montarPagina7e8()
{
    QVBoxLayout* col;
    QWidget* p = novaPagina(PageControl1, QStringLiteral("&Internet e Acessos"), col);
    Grupo s(p, col, QStringLiteral("Troca de Senha:"));
    txtsenha = s.add(caixa(6), "txtsenha", QStringLiteral("Senha:"));
    confirmasenha = s.add(caixa(6), "confirmasenha", QStringLiteral("Confirmar:"));
    // Only the display is masked; text() still returns the characters typed, which is what a
    // comparison of the two boxes needs.
    for (QLineEdit* e : {txtsenha, confirmasenha})
        e->setEchoMode(QLineEdit::Password);
    btAlterarSenha = s.add(new QPushButton(QStringLiteral("Alterar Senha")), "btAlterarSenha", QString());
    Grupo c(p, col, QStringLiteral("Últimas consultas"));
    // The object name differs from the member's name here, so a search by name must use
    // "DBGridConsultas".
    gridConsultas = c.add(new QTableView, "DBGridConsultas", QString(), 5);
    Grupo m(p, col, QStringLiteral("Coordenadas do google maps "));
    MemMapa = m.add(new QPlainTextEdit, "MemMapa", QString(), 5);
    MemMapa->setMaximumHeight(60);
    col->addStretch();
    QVBoxLayout* fcol;
    // novaPagina sets fcol before montarFidelidade runs, and the stretch is added afterwards so
    // that it ends up below the content.
    montarFidelidade(novaPagina(PageControl1, QStringLiteral("Programa Fidelização"), fcol));
    fcol->addStretch();
}
