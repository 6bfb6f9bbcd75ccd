#pragma once
// "Digitação de Romaneio": a delivery manifest for a carrier and vehicle. Creates it, opens it by
// number, puts documents on it (typed or picked from the document list), takes them off, keeps the
// delivery sequence and observations typed in its list, chooses each document's travelling items,
// prints the product listing and the labels, and closes it (every document delivered).
//
//   T_frmRomaneio f(this); f.showModal();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class T_frmRomaneio : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRomaneio(QWidget* parent = nullptr);

    int gravarseq = 0;
    QString mensagem;
    DataSet cdsContRom, cdsRomaneio, cdsTransp, cdsVeic;
    qint64 transportadoraAtual = 0;

    QLineEdit* txtnumero;
    QPushButton *btAbrir, *btNovo, *btProcuraForn;
    QComboBox *cboTransp, *cboVeic;
    QLineEdit *txtplaca, *txtdistancia;
    QPlainTextEdit* MemObs;
    QFrame *pnlCabecalho, *pnlBotoes;
    QFrame* pnlAber;
    QLabel *lblStatus, *lblAbertura, *lblUsuario, *lblfilial;
    QFrame* pnlEnc;
    QLabel *lblDataEnc, *lblOperEnc;
    QTableWidget* DBGrid1;
    QPushButton* btImprimir;
    QMenu* menuImprimir;
    QAction *Listagemdedeprodutos1, *Etiquetas1;
    QPushButton *btDigitar, *btExcluir, *btEncerrar, *btVerItens, *btEntrega, *btSair;
    QFrame* pnlDig;
    QLineEdit* txtDoc;
    QPushButton *btConfirmar, *btCancelar, *SpeedButton1;

    void FormShow();
    void txtnumeroEnter();
    void btAbrirClick();
    void btNovoClick();
    void cboTranspEnter();
    bool cboTranspExit();
    void cboVeicEnter();
    bool cboVeicExit();
    void btDigitarClick();
    void btCancelarClick();
    void txtDocExit();
    void btConfirmarClick();
    void btExcluirClick();
    void GravarSequencia();
    void btVerItensClick();
    void btEncerrarClick();
    void Listagemdedeprodutos1Click();
    void Etiquetas1Click();
    void btEntregaClick();
    void btSairClick();
    void DBGrid1TitleClick(int coluna);
    int linhaAtual() const;
    qint64 numero() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abrir(qint64 n);
    void mostrarDocumentos();
    void fecharListas();
    void cabecalhoHabilitado(bool sim);
    void ImprimirEtiquetas(const DataSet& linhas);
    bool carregando_ = false;
};
