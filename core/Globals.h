#pragma once
// The program's globals (glb_*): the connection settings read at start-up and the state of the session
// the login sets (operator, branch, workstation, working date and the like). Screens and app/ read them
// from here; domain functions take what they need as arguments instead.

#include "core/Sessao.h"

#include <QDate>
#include <QString>

// Connection settings (ip.cnf), copied by every data module just before it connects.
extern QString glb_host; // may end in ":port"; the nodes of a cluster: a list separated by commas
extern QString glb_usuario;
extern QString glb_senha;
extern QString glb_banco;
extern QString glb_porta;
// Local socket of the private server (not in ip.cnf; set from TOLV_DB_SOCKET when present).
extern QString glb_socket;

// Logged-in state.
extern QString glb_filial;              // branch code, 5 digits; head office "00001"
extern QString glb_operador;            // operator name
extern QString glb_grupo;               // company group
extern QString glb_ip;                  // workstation key
extern QDate glb_data;                  // working date (server)
extern QString glb_tabelaProdutos;      // "produtos" (head office) or "produtosfilial"
extern bool glb_matriz;                 // head office
extern int glb_caixaAberto;             // this workstation's till is open (1) or not (0)
extern bool glb_PAF;                    // PAF-ECF flag of the branch
extern QString glb_titulo;              // "TOLV.net - Enterprise"
extern QString glb_versao;              // version text of the main window
extern int glb_logoff;                  // 1 while a logoff is pending
extern bool glb_bancoAtualizado;        // the schema update ran stored change statements in this run
extern QString glb_crtEmpresa;          // filiais.crt of the logged-in branch
extern QString glb_imagemDesktop;       // picture of the desktop tab
extern QString glb_mensagemAtualizacao; // update notice of the main window
// The customer whose loyalty card applies to the sale in progress (code as text, and name): set by the
// quick look-up, emptied when it is cancelled and when the checkout's payment screen is created.
extern QString glb_cartaoFidelidade;
extern QString glb_nomeCartaoFidelidade;

// Supervisor release.
extern QString glb_campoLiberacao;
extern QString glb_operadorLiberacao;
extern QString glb_liberado;

// The product table of the logged-in branch, from a fixed list (never typed text).
inline QString tabelaProdutos()
{
    return tabelaProdutosValida(glb_tabelaProdutos);
}
