-- Recording of a sale: the payment lines of the sale in progress (caixas), the columns the checkout
-- writes into the document header (contdocs) and the recorded items (venda), the receivables the
-- recording creates, and the procedure FinalizarVenda that moves a workstation's work rows into them.

-- Payment lines of the sale in progress at each workstation: the columns of the till ledger caixa
-- (cash.sql, applied before this file), so that the recording copies whole rows. The ledger's row key
-- is the line counter inc here, and the table is keyed by workstation first, as the work items are.
CREATE TABLE IF NOT EXISTS caixas LIKE caixa;
ALTER TABLE caixas CHANGE COLUMN IF EXISTS id inc BIGINT NOT NULL AUTO_INCREMENT;
ALTER TABLE caixas ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(20) NOT NULL DEFAULT '';
ALTER TABLE caixas ADD COLUMN IF NOT EXISTS bancocontabancaria INT NOT NULL DEFAULT 0 AFTER contabancaria;
CALL ChavearPorEstacao('caixas', 'EnderecoIP');
ALTER TABLE caixas
  DROP INDEX IF EXISTS ix_caixa_operador,
  DROP INDEX IF EXISTS ix_caixa_filial_data,
  DROP INDEX IF EXISTS ix_caixa_ip,
  ADD INDEX IF NOT EXISTS ix_caixas_ip (EnderecoIP, documento);

-- Recorded items carry every column of the work items.
ALTER TABLE venda
  ADD COLUMN IF NOT EXISTS id VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrcontrole INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS operador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS codigo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS produto VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quantidade DECIMAL(12,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS precooriginal DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontoperc DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontovalor DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS total DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '000',
  ADD COLUMN IF NOT EXISTS codigofiscal VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigobarras VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS unidade VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS icms INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualRedBaseCalcICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tributacao VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cancelado VARCHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS documento INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ratdesc DECIMAL(12,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rateioencargos DECIMAL(10,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS comissao VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS situacao VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedioanterior DECIMAL(12,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidadeanterior DECIMAL(16,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidadeatualizada DECIMAL(16,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ecfnumero VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fabricante VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS idfornecedor INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS secao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS classe VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS despesasacessorias DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pis DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cofins DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS modelodocfiscal VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS embalagem INT NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS grade VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS lote VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS aentregar VARCHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS romaneio VARCHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS cfop VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS icmsst DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualRedBaseCalcICMSST DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mvast DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cstpis VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cstcofins VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cstipi VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ipi INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquotaIPI DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qUnidIPI DECIMAL(9,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vUnidIPI DECIMAL(9,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ratfrete DECIMAL(12,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ratseguro DECIMAL(12,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ratdespesas DECIMAL(12,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS modalidadeDetBaseCalcICMS VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS modalidadeDetBaseCalcICMSst VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS NotaFiscal VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS serieNF VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS subserienf VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numerodevolucao INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acrescimototalitem DECIMAL(10,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ecffabricacao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS coo VARCHAR(6) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ccf VARCHAR(6) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS eaddados VARCHAR(33) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS pcredsn DECIMAL(9,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ncm VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nbm VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ncmespecie VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS origem VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datafabricacao DATE NULL,
  ADD COLUMN IF NOT EXISTS vencimento DATE NULL,
  ADD COLUMN IF NOT EXISTS vencimentoproduto DATE NULL;
ALTER TABLE venda ADD INDEX IF NOT EXISTS ix_venda_id (id, documento);

-- Document header columns written by the checkout.
ALTER TABLE contdocs
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS dataexe DATE NULL,
  ADD COLUMN IF NOT EXISTS NrParcelas VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS classe VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS id VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS obsentrega VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS custos DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS classedevolucao VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS responsavelreceber VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS enderecoentrega VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numeroentrega VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidadeentrega VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estadoentrega VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cepentrega VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairroentrega VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS horaentrega TIME NULL,
  ADD COLUMN IF NOT EXISTS dataentrega DATE NULL,
  ADD COLUMN IF NOT EXISTS valorservicos DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontoservicos DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS hora TIME NULL,
  ADD COLUMN IF NOT EXISTS tef VARCHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS ecfValorCancelamentos VARCHAR(20) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS nreducaoz VARCHAR(6) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS ecfConsumidor VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ecfCPFCNPJconsumidor VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ecfEndConsumidor VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS prevendanumero VARCHAR(100) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS modeloDOCFiscal VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS dependente VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrboletobancario VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS chavevenda CHAR(36) NULL;
ALTER TABLE contdocs ADD INDEX IF NOT EXISTS ix_contdocs_ip (ip, documento);
-- The cash the customer handed over, change included: the sale's own figure its receipts and reprints
-- print as paid (the change is what it exceeds the total by).
ALTER TABLE contdocs ADD COLUMN IF NOT EXISTS totalpago DECIMAL(12,2) NOT NULL DEFAULT 0;
-- A sale's own key (made when its coupon opened) is recorded once: asked after a lost reply whether
-- it is there, the server answers whether the sale was recorded.
ALTER TABLE contdocs ADD UNIQUE INDEX IF NOT EXISTS ux_contdocs_chavevenda (chavevenda);

-- Earlier versions copied the rows of a recorded sale back into the work tables for printing, and a
-- crash could leave them there: the daily closing removes work rows of concluded documents (the
-- schema update touches no workstation's work rows).

-- The payment screen shows the customer of an unfinished recording from its marker.
ALTER TABLE processo
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0;
-- The recording claims and clears its marker by workstation: an index keeps those statements from
-- locking the whole table while other workstations record.
ALTER TABLE processo ADD INDEX IF NOT EXISTS ix_processo_ip (ip, documento);

-- Receivables and customer rows the recording writes. Their owning subsystems define them in full;
-- until then these carry the columns the recording needs.
CREATE TABLE IF NOT EXISTS clientes (
  Codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  Nome VARCHAR(50) NOT NULL DEFAULT '',
  cpf VARCHAR(14) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  creditoprovisorio DECIMAL(15,4) NOT NULL DEFAULT 0,
  ultcompra DATE NULL,
  debito DECIMAL(15,4) NOT NULL DEFAULT 0,
  debitoch DECIMAL(15,4) NOT NULL DEFAULT 0,
  valorcartaofidelidade DECIMAL(15,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- What the sale receipts print of the customer.
ALTER TABLE clientes
  ADD COLUMN IF NOT EXISTS apelido VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS endereco VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numero VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone VARCHAR(30) NOT NULL DEFAULT '';

CREATE TABLE IF NOT EXISTS movcartoes (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  documento INT NOT NULL DEFAULT 0,
  cartao VARCHAR(15) NOT NULL DEFAULT '',
  numero VARCHAR(25) NOT NULL DEFAULT '',
  data DATE NULL,
  vencimento DATE NULL,
  valor DECIMAL(15,4) NOT NULL DEFAULT 0,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  dpfinanceiro VARCHAR(15) NOT NULL DEFAULT '',
  encargos DECIMAL(15,4) NOT NULL DEFAULT 0,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  KEY ix_movcartoes_documento (documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cheques (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  documento INT NOT NULL DEFAULT 0,
  banco VARCHAR(15) NOT NULL DEFAULT '',
  cheque INT NOT NULL DEFAULT 0,
  agencia VARCHAR(8) NOT NULL DEFAULT '',
  data DATE NULL,
  valor DECIMAL(15,4) NOT NULL DEFAULT 0,
  valorcheque DECIMAL(15,4) NOT NULL DEFAULT 0,
  vencimento DATE NULL,
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  nomecheque VARCHAR(40) NOT NULL DEFAULT '',
  dpfinanceiro VARCHAR(15) NOT NULL DEFAULT '',
  cpf VARCHAR(18) NOT NULL DEFAULT '',
  cpfcheque VARCHAR(14) NOT NULL DEFAULT '',
  telefone VARCHAR(20) NOT NULL DEFAULT '',
  encargos DECIMAL(15,4) NOT NULL DEFAULT 0,
  KEY ix_cheques_documento (documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS crmovclientes (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  documento INT NOT NULL DEFAULT 0,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  codigo INT NOT NULL DEFAULT 0,
  datacompra DATE NULL,
  vencimento DATE NULL,
  datacalcjuros DATE NULL,
  parcela INT NOT NULL DEFAULT 0,
  nrparcela VARCHAR(5) NOT NULL DEFAULT '',
  valor DECIMAL(15,4) NOT NULL DEFAULT 0,
  valoratual DECIMAL(15,4) NOT NULL DEFAULT 0,
  valorcorrigido DECIMAL(15,4) NOT NULL DEFAULT 0,
  ultvaloratual DECIMAL(15,4) NOT NULL DEFAULT 0,
  dependente VARCHAR(30) NOT NULL DEFAULT '',
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  classe VARCHAR(4) NOT NULL DEFAULT '',
  vrcapitalrec DECIMAL(15,4) NOT NULL DEFAULT 0,
  porconta DECIMAL(15,4) NOT NULL DEFAULT 0,
  valorpago DECIMAL(15,4) NOT NULL DEFAULT 0,
  jurospago DECIMAL(15,4) NOT NULL DEFAULT 0,
  jurosacumulado DECIMAL(15,4) NOT NULL DEFAULT 0,
  encargos DECIMAL(15,4) NOT NULL DEFAULT 0,
  dpfinanceiro VARCHAR(15) NOT NULL DEFAULT '',
  cpfcnpj VARCHAR(18) NOT NULL DEFAULT '',
  bloquete VARCHAR(20) NOT NULL DEFAULT '',
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  KEY ix_crmovclientes_documento (documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The customer list's delinquent and restriction filters read the open instalments by branch and due
-- date, or by due date alone, and need only the customer's code: both read from the index alone.
ALTER TABLE crmovclientes
  ADD INDEX IF NOT EXISTS ix_crmovclientes_filial_venc_cliente (codigofilial, vencimento, valoratual, codigo),
  ADD INDEX IF NOT EXISTS ix_crmovclientes_venc_cliente (vencimento, valoratual, codigo);

CREATE TABLE IF NOT EXISTS contratosclientes (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  data DATE NULL,
  texto LONGTEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Records the sale of workstation pIp as document pDocumento of branch pFilial: the payment lines go
-- to the till ledger and the receivables, the items to venda, the stock and the customer's debit
-- change. The stock is the branch's: produtos for the head office (00001), produtosfilial for every
-- other branch. One transaction: its own when called outside one, the caller's otherwise. A failed
-- check raises "Falha na transação. Exclua o cupom e refaça a venda !" and leaves nothing written.
--
-- The header is the row whose key (inc) is pDocumento and whose number is still 0, as the checkout
-- inserts it: the completion gives it its number in the same statement that marks it concluded. A
-- header already numbered pDocumento is taken as well.
--
-- Each statement is a round of work for the server (and, on a cluster, a row set to certify): the
-- sale's values and the sums of its work rows are read in one statement, the payment lines are
-- copied with the sale's values put in as they are copied (never written into the work rows first),
-- and what a sale of cash alone does not need is left out.
CREATE OR REPLACE PROCEDURE FinalizarVenda(IN pDocumento VARCHAR(20), IN pFilial VARCHAR(5),
                                           IN pIp VARCHAR(15), IN pDevolucao VARCHAR(20),
                                           IN pReservado1 INT, IN pReservado2 INT)
BEGIN
  DECLARE vDoc INT DEFAULT 0;
  DECLARE vInc BIGINT DEFAULT 0;
  DECLARE vBusca BIGINT DEFAULT 0;
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vAchou INT DEFAULT 0;
  DECLARE vChave CHAR(36) DEFAULT NULL;
  DECLARE vItensCupom INT DEFAULT NULL;
  DECLARE vDesconto DECIMAL(15,4) DEFAULT 0;
  DECLARE vEncargos DECIMAL(15,4) DEFAULT 0;
  DECLARE vServicos DECIMAL(15,4) DEFAULT 0;
  DECLARE vTotal DECIMAL(15,4) DEFAULT 0;
  DECLARE vCliente INT DEFAULT 0;
  DECLARE vNome VARCHAR(50) DEFAULT '';
  DECLARE vCpf VARCHAR(18) DEFAULT '';
  DECLARE vVendedor VARCHAR(3) DEFAULT '';
  DECLARE vClasse VARCHAR(4) DEFAULT '';
  DECLARE vDependente VARCHAR(50) DEFAULT '';
  DECLARE vCartao VARCHAR(20) DEFAULT '0';
  DECLARE vModelo VARCHAR(2) DEFAULT '';
  DECLARE vDp VARCHAR(15) DEFAULT '';
  DECLARE vOperador VARCHAR(10) DEFAULT '';
  DECLARE vEcfNumero VARCHAR(3) DEFAULT '';
  DECLARE vFidelidade INT DEFAULT 0;
  DECLARE vValorCR DECIMAL(15,4) DEFAULT 0;
  DECLARE vValorCH DECIMAL(15,4) DEFAULT 0;
  DECLARE vLinhasCR INT DEFAULT 0;
  DECLARE vLinhasCH INT DEFAULT 0;
  DECLARE vLinhasCA INT DEFAULT 0;
  DECLARE vParcelas INT DEFAULT 1;
  DECLARE vItens INT DEFAULT 0;
  DECLARE vBruto DECIMAL(15,4) DEFAULT 0;
  DECLARE vDescItens DECIMAL(15,4) DEFAULT 0;
  DECLARE vCotaEncargos DECIMAL(15,4) DEFAULT 0;
  DECLARE vPrimeiro BIGINT DEFAULT 0;
  DECLARE vPrimeiroEncargos BIGINT DEFAULT 0;
  DECLARE vRestoEncargos DECIMAL(15,4) DEFAULT 0;
  DECLARE vRestoDesconto DECIMAL(15,4) DEFAULT 0;
  DECLARE vDescServ DECIMAL(15,4) DEFAULT 0;
  DECLARE vBrutoServ DECIMAL(15,4) DEFAULT 0;
  DECLARE vDividido INT DEFAULT 0;
  DECLARE vBaseP DECIMAL(15,4) DEFAULT 0;
  DECLARE vDescP DECIMAL(15,4) DEFAULT 0;
  DECLARE vBaseS DECIMAL(15,4) DEFAULT 0;
  DECLARE vDescS DECIMAL(15,4) DEFAULT 0;
  DECLARE vRestoServ DECIMAL(15,4) DEFAULT 0;
  DECLARE vLinhasP INT DEFAULT 0;
  DECLARE vLinhasS INT DEFAULT 0;
  DECLARE vCentavos INT DEFAULT 0;
  DECLARE vDescontoCaixa DECIMAL(15,4) DEFAULT 0;
  DECLARE vBonificacao DECIMAL(15,4) DEFAULT 0;
  DECLARE vMatriz INT DEFAULT 0;
  DECLARE vDevolucao BIGINT DEFAULT 0;
  DECLARE vGravVenda INT DEFAULT 0;
  DECLARE vGravCR INT DEFAULT 0;
  DECLARE vGravCH INT DEFAULT 0;
  DECLARE vGravCA INT DEFAULT 0;
  DECLARE vGravCaixa INT DEFAULT 0;
  DECLARE vGrades INT DEFAULT 0;
  DECLARE vLinhasItens INT DEFAULT 0;
  DECLARE vMarcador INT DEFAULT 0;
  DECLARE vConsumidor INT DEFAULT 0;
  DECLARE vEntradas INT DEFAULT 0;
  DECLARE vMsg VARCHAR(200) DEFAULT 'Falha na transação. Exclua o cupom e refaça a venda !';

  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET vDoc = CAST(pDocumento AS SIGNED);
  -- The head office keeps its stock in produtos, every other branch in produtosfilial.
  SET vMatriz = IF(pFilial = '00001', 1, 0);
  IF @@in_transaction = 0 THEN
    -- Read committed, as the checkout records: searches lock only the rows they find.
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  -- The header, and the workstation's claim: its own coupon row, locked until the transaction ends, so
  -- that a second recording of the same workstation waits here until the first has ended, whatever the
  -- isolation level. The same read gives the number of items the desk registered under the sale's key
  -- and, read once the claim is held, the sale's work items (the valid ones: number, gross total, the
  -- discounts they already carry, the first of them, the grades; and every item row), its payment lines
  -- (the store-credit and cheque sums, the lines of each kind, the first line, the down payments that
  -- take the customer's name), whether a consumer is still identified on the coupon, and a marker of
  -- another process of this workstation (a recording is refused while the workstation holds one: a till
  -- closing, say). Every row it reads is the workstation's own.
  -- The header is looked for by its key; a caller that numbered the header itself passes its number,
  -- and when no header has that key the read runs once more on the key of the header of that number.
  SET vBusca = vDoc;
  REPEAT
    SELECT 1, MAX(d.inc), MAX(d.desconto), MAX(d.encargos), MAX(d.valorservicos), MAX(d.descontoservicos),
           MAX(d.total),
           MAX(d.codigocliente), MAX(d.nome), MAX(d.vendedor), MAX(d.classe), MAX(d.dependente),
           MAX(IFNULL(NULLIF(d.cartaofidelidade, ''), '0')), MAX(d.modeloDOCFiscal), MAX(d.dpfinanceiro),
           MAX(d.operador), MAX(d.ecfnumero), MAX(d.chavevenda), MAX(c.itens),
           IFNULL(SUM(v.cancelado = 'N'), 0), IFNULL(SUM(IF(v.cancelado = 'N', v.total, 0)), 0),
           IFNULL(SUM(IF(v.cancelado = 'N', v.ratdesc + v.descontovalor, 0)), 0),
           IFNULL(SUM(IF(v.cancelado = 'N' AND v.tipo LIKE '1%', v.total, 0)), 0),
           IFNULL(SUM(v.cancelado = 'N' AND v.grade <> '' AND v.grade <> 'Nenhuma'), 0),
           COUNT(v.inc), IFNULL(MIN(IF(v.cancelado = 'N', v.inc, NULL)), 0),
           IFNULL(MAX(x.cr), 0), IFNULL(MAX(x.ch), 0), IFNULL(MAX(x.linhascr), 0), IFNULL(MAX(x.linhasch), 0),
           IFNULL(MAX(x.linhasca), 0), IFNULL(MAX(x.primeiro), 0), IFNULL(MAX(x.entradas), 0),
           (SELECT IFNULL(MAX(ecfConsumidor <> '' OR ecfCPFCNPJconsumidor <> '' OR ecfEndConsumidor <> ''), 0)
              FROM ecf WHERE id = pIp),
           EXISTS (SELECT 1 FROM processo WHERE ip = pIp)
      INTO vAchou, vInc, vDesconto, vEncargos, vServicos, vDescServ, vTotal, vCliente, vNome, vVendedor, vClasse, vDependente,
           vCartao, vModelo, vDp, vOperador, vEcfNumero, vChave, vItensCupom,
           vItens, vBruto, vDescItens, vBrutoServ, vGrades, vLinhasItens, vPrimeiroEncargos,
           vValorCR, vValorCH, vLinhasCR, vLinhasCH, vLinhasCA, vPrimeiro, vEntradas, vConsumidor, vMarcador
      FROM contdocs d
      LEFT JOIN vendascupom c ON c.id = pIp
      LEFT JOIN vendas v FORCE INDEX (PRIMARY) ON v.id = pIp AND v.nrcontrole <> 0
      LEFT JOIN (SELECT SUM(IF(valor <> 0 AND tipopagamento = 'CR', valor, 0)) AS cr,
                        SUM(IF(valor <> 0 AND tipopagamento = 'CH', valor, 0)) AS ch,
                        SUM(valor <> 0 AND tipopagamento = 'CR') AS linhascr,
                        SUM(valor <> 0 AND tipopagamento = 'CH') AS linhasch,
                        SUM(valor <> 0 AND tipopagamento IN ('CA', 'FI', 'TI', 'FN')) AS linhasca,
                        MIN(inc) AS primeiro,
                        SUM(valor <> 0 AND historico = 'Entrada' AND tipopagamento = 'DH') AS entradas
                   FROM caixas WHERE EnderecoIP = pIp) x ON TRUE
     WHERE d.inc = vBusca AND d.documento IN (0, vDoc) AND d.ip = pIp AND d.codigofilial = pFilial
    HAVING COUNT(d.inc) > 0
       FOR UPDATE;
    IF vAchou = 0 AND vBusca = vDoc THEN
      SELECT IFNULL(MIN(inc), 0) INTO vBusca FROM contdocs
       WHERE documento = vDoc AND ip = pIp AND codigofilial = pFilial AND inc <> vDoc;
    ELSE
      SET vBusca = 0;
    END IF;
  UNTIL vBusca = 0 END REPEAT;
  IF vAchou = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  IF vItensCupom IS NULL THEN
    -- A workstation without a coupon row (a caller that registered no item through the desk): the
    -- claim is its new row.
    INSERT INTO vendascupom (id) VALUES (pIp) ON DUPLICATE KEY UPDATE id = id;
    SELECT itens INTO vItensCupom FROM vendascupom WHERE id = pIp;
  END IF;

  -- The customer's name and document, read only for what carries them: the store-credit instalments,
  -- the cheques and the down payments.
  IF vCliente <> 0 AND (vLinhasCR > 0 OR vLinhasCH > 0 OR vEntradas > 0) THEN
    SELECT IFNULL(MAX(NULLIF(TRIM(Nome), '')), vNome), IFNULL(MAX(IF(TRIM(cpf) = '', cnpj, cpf)), '')
      INTO vNome, vCpf
      FROM clientes WHERE Codigo = vCliente;
  END IF;

  -- 1. A recording is refused while the workstation holds a marker of another process. And every item
  -- the desk registered under the sale's key must still be there: a sale whose work rows went missing
  -- (removed by another workstation) is refused, never recorded without its items.
  IF vMarcador = 1 OR vLinhasItens < vItensCupom THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;
  SET vParcelas = GREATEST(vLinhasCR + vLinhasCH, 1);
  SET vFidelidade = IF(vCartao <> '0', 1, 0);

  -- 3. The shares of each valid item, written on its work row before the items are recorded (step 15):
  -- the discount in proportion to the item's total as entered (its part of the whole, rounded to the
  -- cent once), and an equal share of the charges, taken off the item's total. The charges left over
  -- by the cut go on the first valid item; the cents of discount the rounding left over (or took too
  -- many) one at a time on the items of highest total first, the earlier of equal ones (7). The coupon
  -- of a service order sends its discounts on its lines shared the same way, so that the printer's
  -- totals by rate are the rows'.
  -- A service order's sale ("Servicos") keeps its two discounts apart: the services discount of the
  -- header (descontoservicos) goes over the service items (tipo '1 ...') alone and the rest of the
  -- discount over the other items, each part with its own remainder; otherwise one part, every item.
  SET vCotaEncargos = IF(vItens > 0, TRUNCATE(vEncargos / vItens, 2), 0);
  SET vRestoEncargos = vEncargos - vCotaEncargos * vItens;
  IF vDp = 'Servicos' AND vDescServ > 0 AND vDescServ <= vDesconto AND vBrutoServ > 0
     AND (vDescServ = vDesconto OR vBruto > vBrutoServ) THEN
    SET vDividido = 1, vBaseS = vBrutoServ, vDescS = vDescServ, vBaseP = vBruto - vBrutoServ,
        vDescP = vDesconto - vDescServ;
  ELSE
    SET vBaseP = vBruto, vDescP = vDesconto;
  END IF;
  IF vItens > 0 THEN
    UPDATE vendas FORCE INDEX (PRIMARY)
       SET ratdesc = IF(vDividido = 1 AND tipo LIKE '1%', IF(vBaseS > 0, ROUND(total * vDescS / vBaseS, 2), 0),
                        IF(vBaseP > 0, ROUND(total * vDescP / vBaseP, 2), 0))
     WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N';
  END IF;
  IF vDesconto > 0 AND vItens > 0 THEN
    SELECT vDescP - IFNULL(SUM(IF(vDividido = 1 AND tipo LIKE '1%', 0, ratdesc)), 0),
           vDescS - IFNULL(SUM(IF(vDividido = 1 AND tipo LIKE '1%', ratdesc, 0)), 0),
           IFNULL(SUM(NOT (vDividido = 1 AND tipo LIKE '1%')), 0), IFNULL(SUM(vDividido = 1 AND tipo LIKE '1%'), 0)
      INTO vRestoDesconto, vRestoServ, vLinhasP, vLinhasS
      FROM vendas FORCE INDEX (PRIMARY) WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N';
    -- A part without a total to share by (every item at zero) takes its whole discount on one item.
    SET vCentavos = ROUND(ABS(vRestoDesconto) * 100);
    IF vCentavos > vLinhasP THEN
      UPDATE vendas FORCE INDEX (PRIMARY) SET ratdesc = ratdesc + vRestoDesconto
       WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND NOT (vDividido = 1 AND tipo LIKE '1%')
       ORDER BY total DESC, inc LIMIT 1;
    ELSEIF vCentavos > 0 THEN
      UPDATE vendas FORCE INDEX (PRIMARY) SET ratdesc = ratdesc + SIGN(vRestoDesconto) * 0.01
       WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND NOT (vDividido = 1 AND tipo LIKE '1%')
       ORDER BY total DESC, inc LIMIT vCentavos;
    END IF;
    SET vCentavos = ROUND(ABS(vRestoServ) * 100);
    IF vCentavos > vLinhasS THEN
      UPDATE vendas FORCE INDEX (PRIMARY) SET ratdesc = ratdesc + vRestoServ
       WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND vDividido = 1 AND tipo LIKE '1%'
       ORDER BY total DESC, inc LIMIT 1;
    ELSEIF vCentavos > 0 THEN
      UPDATE vendas FORCE INDEX (PRIMARY) SET ratdesc = ratdesc + SIGN(vRestoServ) * 0.01
       WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND vDividido = 1 AND tipo LIKE '1%'
       ORDER BY total DESC, inc LIMIT vCentavos;
    END IF;
  END IF;

  -- 2, 4, 5. The payment lines take the sale's values as they are copied below (document, branch, marker,
  -- operator, class, seller, date; the loyalty card's customer on a sale without store credit or
  -- cheques); the part of the discount not already on the items goes on the first line, with the
  -- services' value; the customer's name on the down payment.
  SET vDescontoCaixa = IF(vDesconto > vDescItens, vDesconto - vDescItens, 0);

  -- 8. Card receivables.
  IF vLinhasCA > 0 THEN
    INSERT INTO movcartoes (codigofilial, documento, cartao, numero, data, vencimento, valor, operador,
                            dpfinanceiro, encargos, nome)
    SELECT pFilial, vDoc, Cartao, numeroCartao, CURRENT_DATE, vencimento, valor, vOperador, vDp,
           TRUNCATE(vEncargos / vParcelas, 2), nome
      FROM caixas
     WHERE EnderecoIP = pIp AND valor <> 0 AND tipopagamento IN ('CA', 'FI', 'TI', 'FN')
     ORDER BY inc;
    SET vGravCA = ROW_COUNT();
  END IF;

  -- 9. Cheques.
  IF vLinhasCH > 0 THEN
    INSERT INTO cheques (codigofilial, documento, banco, cheque, agencia, data, valor, valorcheque, vencimento,
                         cliente, codigocliente, nomecheque, dpfinanceiro, cpf, cpfcheque, telefone, encargos)
    SELECT pFilial, vDoc, banco, cheque, agencia, CURRENT_DATE, valor, valorCheque, vencimento, nome,
           codigocliente, NomeCheque, vDp, vCpf, cpfcnpjch, '',
           IF(historico = 'Troca CH', encargos, TRUNCATE(vEncargos / vParcelas, 2))
      FROM caixas
     WHERE EnderecoIP = pIp AND valor <> 0 AND tipopagamento = 'CH'
     ORDER BY inc;
    SET vGravCH = ROW_COUNT();
  END IF;

  -- 10. Store-credit instalments.
  IF vLinhasCR > 0 THEN
    INSERT INTO crmovclientes (codigofilial, usuario, documento, nome, codigo, datacompra, vencimento,
                               datacalcjuros, parcela, nrparcela, valor, valoratual, valorcorrigido, ultvaloratual,
                               dependente, vendedor, classe, vrcapitalrec, porconta, valorpago, jurospago,
                               jurosacumulado, encargos, dpfinanceiro, cpfcnpj)
    SELECT pFilial, vOperador, vDoc, nome, codigocliente, CURRENT_DATE, vencimento, vencimento,
           CAST(SUBSTRING_INDEX(Nrparcela, '/', 1) AS UNSIGNED), Nrparcela, valor, valor, valor, valor,
           LEFT(vDependente, 30), vVendedor, vClasse, 0, 0, 0, 0, 0, TRUNCATE(vEncargos / vParcelas, 2),
           vDp, vCpf
      FROM caixas
     WHERE EnderecoIP = pIp AND valor <> 0 AND tipopagamento = 'CR'
     ORDER BY inc;
    SET vGravCR = ROW_COUNT();
  END IF;

  -- 11. Customer's debit.
  IF vLinhasCR > 0 OR vLinhasCH > 0 THEN
    UPDATE clientes
       SET creditoprovisorio = 0, ultcompra = CURRENT_DATE, debito = debito + vValorCR, debitoch = debitoch + vValorCH
     WHERE Codigo = vCliente;
  END IF;

  -- 12. Till ledger.
  INSERT INTO caixa (`horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,`CodigoFilial`,`VrJuros`,`jurosch`,`vrdesconto`,`vendedor`,`datapagamento`,`vencimento`,`nome`,`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,`classe`,`codigocliente`,`operador`,`historico`,`dpfinanceiro`,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,`valorservicos`,`descontoservicos`,`jurosCA`,`cpfcnpjch`)
  SELECT `horaabertura`,`EnderecoIP`,vDoc,`tipopagamento`,`valor`,`dataexe`,CURRENT_DATE,pFilial,`VrJuros`,`jurosch`,IF(inc = vPrimeiro, vDescontoCaixa, 0),vVendedor,`datapagamento`,`vencimento`,IF(historico = 'Entrada' AND tipopagamento = 'DH', vNome, nome),`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,vClasse,IF(vFidelidade = 1 AND vLinhasCR = 0 AND vLinhasCH = 0, CAST(vCartao AS SIGNED), codigocliente),vOperador,`historico`,vDp,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,IF(inc = vPrimeiro AND vDescontoCaixa > 0, vServicos, `valorservicos`),`descontoservicos`,`jurosCA`,`cpfcnpjch`
    FROM caixas WHERE EnderecoIP = pIp AND valor <> 0 ORDER BY inc;
  SET vGravCaixa = ROW_COUNT();

  -- 18. Consistency check of the payment copies above, on the rows each wrote.
  IF (vLinhasCR > 0 AND vGravCR = 0) OR (vLinhasCH > 0 AND vGravCH = 0) OR (vLinhasCA > 0 AND vGravCA = 0)
     OR vGravCaixa = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;

  -- 19. Completion: the header takes its number and is concluded. Everything that does not need the
  -- product rows is written before the stock below locks them, so that the rows other workstations
  -- selling the same products wait for are held for the items' copy alone (a failure later still
  -- rolls all of it back).
  UPDATE contdocs SET documento = vDoc, concluido = 'S' WHERE inc = vInc;

  -- 20. Consumer identified on the coupon.
  IF vConsumidor = 1 THEN
    UPDATE ecf SET ecfConsumidor = '', ecfCPFCNPJconsumidor = '', ecfEndConsumidor = '' WHERE id = pIp;
  END IF;

  -- 21. Loyalty card.
  IF vFidelidade = 1 THEN
    SELECT IFNULL(MAX(valorbonificaocartaofidelidade), 0) INTO vBonificacao
      FROM configfinanc WHERE codigofilial = pFilial;
    IF vBonificacao > 0 THEN
      UPDATE clientes SET valorcartaofidelidade = valorcartaofidelidade + vTotal
       WHERE Codigo = CAST(vCartao AS SIGNED);
    END IF;
  END IF;

  -- 22. The payment work rows, and the sale's key: the workstation starts its next sale clean, in the
  -- same commit that records this one.
  DELETE FROM caixas WHERE EnderecoIP = pIp;
  UPDATE vendascupom SET chavegravada = vChave, chavevenda = NULL, itens = 0 WHERE id = pIp;

  -- 13. Stock of the branch's product rows: one relative update per product with the quantity sold
  -- summed over its items (and the reservation of a service order given back when the branch's
  -- parameters say so, read along). A service (an item of type '1 ...', a service order's labour or a
  -- product registered as a service) is not stock: it changes no product row.
  -- It is the statement that locks the product rows, as late as it can, in code order (the sorted codes
  -- drive the join), so that recordings of several workstations selling the same products wait for each
  -- other instead of deadlocking. The work items are read through the primary key, which holds the
  -- workstation's rows only: a secondary index would lock the next workstation's first row as well.
  IF vMatriz = 1 THEN
    UPDATE (SELECT codigo, SUM(quantidade * embalagem) AS qtd,
                   (SELECT IFNULL(MAX(abaterestoqueprevenda), 'N') = 'S' FROM configfinanc
                     WHERE codigofilial = pFilial) AS abater
              FROM vendas FORCE INDEX (PRIMARY)
             WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND tipo NOT LIKE '1%'
             GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
      STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
       SET p.quantidade = p.quantidade - s.qtd, p.qtdprateleiras = p.qtdprateleiras - s.qtd,
           p.dataultvenda = CURRENT_DATE, p.qtdprovisoria = 0,
           p.qtdprevenda = p.qtdprevenda - IF(s.abater, s.qtd, 0);
  ELSE
    UPDATE (SELECT codigo, SUM(quantidade * embalagem) AS qtd,
                   (SELECT IFNULL(MAX(abaterestoqueprevenda), 'N') = 'S' FROM configfinanc
                     WHERE codigofilial = pFilial) AS abater
              FROM vendas FORCE INDEX (PRIMARY)
             WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND tipo NOT LIKE '1%'
             GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
      STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
       SET p.quantidade = p.quantidade - s.qtd, p.qtdprateleiras = p.qtdprateleiras - s.qtd,
           p.dataultvenda = CURRENT_DATE, p.qtdprovisoria = 0,
           p.qtdprevenda = p.qtdprevenda - IF(s.abater, s.qtd, 0);
  END IF;

  -- 6, 14, 15. Recorded items, with the sale's values (document, customer, printer, class, the shares
  -- of 3) and the snapshot of the branch's product row for the valid ones: the stock before (the stock
  -- now plus what this sale took of it) and after, the cost, group and the rest.
  IF vMatriz = 1 THEN
    INSERT INTO venda (`codigofilial`,`operador`,`data`,`codigo`,`produto`,`quantidade`,`preco`,`custo`,`precooriginal`,`Descontoperc`,`id`,`descontovalor`,`total`,`vendedor`,`nrcontrole`,`documento`,`grupo`,`subgrupo`,`comissao`,`ratdesc`,`rateioencargos`,`situacao`,`customedio`,`ecfnumero`,`fornecedor`,`fabricante`,`NotaFiscal`,`icms`,`classe`,`secao`,`lote`,`tributacao`,`aentregar`,`quantidadeanterior`,`quantidadeatualizada`,`codigofiscal`,`customedioanterior`,`codigocliente`,`numerodevolucao`,`codigobarras`,`ipi`,`unidade`,`embalagem`,`grade`,`romaneio`,`tipo`,`cofins`,`pis`,`despesasacessorias`,`percentualRedBaseCalcICMS`,`serieNF`,`cfop`,`acrescimototalitem`,`cstpis`,`cstcofins`,`icmsst`,`percentualRedBaseCalcICMSST`,`mvast`,`subserienf`,`modelodocfiscal`,`aliquotaIPI`,`ecffabricacao`,`coo`,`cancelado`,`eaddados`,`ccf`,`pcredsn`,`qUnidIPI`,`vUnidIPI`,`ncm`,`nbm`,`ncmespecie`,`ratfrete`,`ratseguro`,`ratdespesas`,`cstipi`,`origem`,`datafabricacao`,`vencimentoproduto`,`modalidadeDetBaseCalcICMS`,`modalidadeDetBaseCalcICMSst`,`idfornecedor`)
    SELECT pFilial, vOperador, CURRENT_DATE, v.`codigo`, v.`produto`, v.`quantidade`, v.`preco`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.custo, v.`custo`), v.`precooriginal`, v.`Descontoperc`, v.`id`, v.`descontovalor`, IF(v.cancelado = 'N', v.total - vCotaEncargos - IF(v.inc = vPrimeiroEncargos, vRestoEncargos, 0), v.total), v.`vendedor`, v.`nrcontrole`, vDoc, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.grupo, v.`grupo`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.subgrupo, v.`subgrupo`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.tipocomissao, v.`comissao`), v.ratdesc, IF(v.cancelado = 'N', vCotaEncargos + IF(v.inc = vPrimeiroEncargos, vRestoEncargos, 0), v.rateioencargos), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.situacao, v.`situacao`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.customedio, v.`customedio`), IF(v.cancelado = 'N', vEcfNumero, v.ecfnumero), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.fornecedor, v.`fornecedor`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.fabricante, v.`fabricante`), v.`NotaFiscal`, v.`icms`, IF(v.cancelado = 'N', vClasse, v.classe), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.secao, v.`secao`), v.`lote`, v.`tributacao`, v.`aentregar`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.quantidade + IFNULL(s.qtd, 0), v.`quantidadeanterior`), IF(p.codigo IS NULL, v.quantidadeatualizada, p.quantidade), v.`codigofiscal`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.customedio, v.`customedioanterior`), IF(v.cancelado = 'N' AND vFidelidade = 1 AND vLinhasCR = 0, CAST(vCartao AS SIGNED), vCliente), v.`numerodevolucao`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.codigobarras, v.`codigobarras`), v.`ipi`, v.`unidade`, v.`embalagem`, v.`grade`, v.`romaneio`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.tipo, v.`tipo`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.cofins, v.`cofins`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.pis, v.`pis`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.despesasacessorias, v.`despesasacessorias`), v.`percentualRedBaseCalcICMS`, v.`serieNF`, v.`cfop`, v.`acrescimototalitem`, v.`cstpis`, v.`cstcofins`, v.`icmsst`, v.`percentualRedBaseCalcICMSST`, v.`mvast`, v.`subserienf`, vModelo, v.`aliquotaIPI`, v.`ecffabricacao`, v.`coo`, v.`cancelado`, v.`eaddados`, v.`ccf`, v.`pcredsn`, v.`qUnidIPI`, v.`vUnidIPI`, v.`ncm`, v.`nbm`, v.`ncmespecie`, v.`ratfrete`, v.`ratseguro`, v.`ratdespesas`, v.`cstipi`, v.`origem`, v.`datafabricacao`, v.`vencimentoproduto`, v.`modalidadeDetBaseCalcICMS`, v.`modalidadeDetBaseCalcICMSst`, IF(p.codigo IS NOT NULL, p.idfornecedor, 0)
      FROM vendas v
      LEFT JOIN produtos p ON p.codigo = v.codigo AND p.codigofilial = pFilial
      LEFT JOIN (SELECT codigo, SUM(quantidade * embalagem) AS qtd FROM vendas
                  WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND tipo NOT LIKE '1%' GROUP BY codigo) s
        ON s.codigo = v.codigo
     WHERE v.id = pIp AND v.nrcontrole <> 0 ORDER BY v.inc;
  ELSE
    INSERT INTO venda (`codigofilial`,`operador`,`data`,`codigo`,`produto`,`quantidade`,`preco`,`custo`,`precooriginal`,`Descontoperc`,`id`,`descontovalor`,`total`,`vendedor`,`nrcontrole`,`documento`,`grupo`,`subgrupo`,`comissao`,`ratdesc`,`rateioencargos`,`situacao`,`customedio`,`ecfnumero`,`fornecedor`,`fabricante`,`NotaFiscal`,`icms`,`classe`,`secao`,`lote`,`tributacao`,`aentregar`,`quantidadeanterior`,`quantidadeatualizada`,`codigofiscal`,`customedioanterior`,`codigocliente`,`numerodevolucao`,`codigobarras`,`ipi`,`unidade`,`embalagem`,`grade`,`romaneio`,`tipo`,`cofins`,`pis`,`despesasacessorias`,`percentualRedBaseCalcICMS`,`serieNF`,`cfop`,`acrescimototalitem`,`cstpis`,`cstcofins`,`icmsst`,`percentualRedBaseCalcICMSST`,`mvast`,`subserienf`,`modelodocfiscal`,`aliquotaIPI`,`ecffabricacao`,`coo`,`cancelado`,`eaddados`,`ccf`,`pcredsn`,`qUnidIPI`,`vUnidIPI`,`ncm`,`nbm`,`ncmespecie`,`ratfrete`,`ratseguro`,`ratdespesas`,`cstipi`,`origem`,`datafabricacao`,`vencimentoproduto`,`modalidadeDetBaseCalcICMS`,`modalidadeDetBaseCalcICMSst`,`idfornecedor`)
    SELECT pFilial, vOperador, CURRENT_DATE, v.`codigo`, v.`produto`, v.`quantidade`, v.`preco`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.custo, v.`custo`), v.`precooriginal`, v.`Descontoperc`, v.`id`, v.`descontovalor`, IF(v.cancelado = 'N', v.total - vCotaEncargos - IF(v.inc = vPrimeiroEncargos, vRestoEncargos, 0), v.total), v.`vendedor`, v.`nrcontrole`, vDoc, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.grupo, v.`grupo`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.subgrupo, v.`subgrupo`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.tipocomissao, v.`comissao`), v.ratdesc, IF(v.cancelado = 'N', vCotaEncargos + IF(v.inc = vPrimeiroEncargos, vRestoEncargos, 0), v.rateioencargos), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.situacao, v.`situacao`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.customedio, v.`customedio`), IF(v.cancelado = 'N', vEcfNumero, v.ecfnumero), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.fornecedor, v.`fornecedor`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.fabricante, v.`fabricante`), v.`NotaFiscal`, v.`icms`, IF(v.cancelado = 'N', vClasse, v.classe), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.secao, v.`secao`), v.`lote`, v.`tributacao`, v.`aentregar`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.quantidade + IFNULL(s.qtd, 0), v.`quantidadeanterior`), IF(p.codigo IS NULL, v.quantidadeatualizada, p.quantidade), v.`codigofiscal`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.customedio, v.`customedioanterior`), IF(v.cancelado = 'N' AND vFidelidade = 1 AND vLinhasCR = 0, CAST(vCartao AS SIGNED), vCliente), v.`numerodevolucao`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.codigobarras, v.`codigobarras`), v.`ipi`, v.`unidade`, v.`embalagem`, v.`grade`, v.`romaneio`, IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.tipo, v.`tipo`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.cofins, v.`cofins`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.pis, v.`pis`), IF(p.codigo IS NOT NULL AND v.cancelado = 'N', p.despesasacessorias, v.`despesasacessorias`), v.`percentualRedBaseCalcICMS`, v.`serieNF`, v.`cfop`, v.`acrescimototalitem`, v.`cstpis`, v.`cstcofins`, v.`icmsst`, v.`percentualRedBaseCalcICMSST`, v.`mvast`, v.`subserienf`, vModelo, v.`aliquotaIPI`, v.`ecffabricacao`, v.`coo`, v.`cancelado`, v.`eaddados`, v.`ccf`, v.`pcredsn`, v.`qUnidIPI`, v.`vUnidIPI`, v.`ncm`, v.`nbm`, v.`ncmespecie`, v.`ratfrete`, v.`ratseguro`, v.`ratdespesas`, v.`cstipi`, v.`origem`, v.`datafabricacao`, v.`vencimentoproduto`, v.`modalidadeDetBaseCalcICMS`, v.`modalidadeDetBaseCalcICMSst`, IF(p.codigo IS NOT NULL, p.idfornecedor, 0)
      FROM vendas v
      LEFT JOIN produtosfilial p ON p.codigo = v.codigo AND p.codigofilial = pFilial
      LEFT JOIN (SELECT codigo, SUM(quantidade * embalagem) AS qtd FROM vendas
                  WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N' AND tipo NOT LIKE '1%' GROUP BY codigo) s
        ON s.codigo = v.codigo
     WHERE v.id = pIp AND v.nrcontrole <> 0 ORDER BY v.inc;
  END IF;
  SET vGravVenda = ROW_COUNT();

  -- 16. Grades.
  IF vGrades > 0 THEN
    UPDATE produtosgrade g
      JOIN (SELECT codigo, grade, SUM(quantidade) AS qtd FROM vendas FORCE INDEX (PRIMARY)
             WHERE id = pIp AND nrcontrole <> 0 AND cancelado = 'N'
               AND grade <> '' AND grade <> 'Nenhuma'
             GROUP BY codigo, grade) s
        ON s.codigo = g.codigo AND s.grade = g.grade
       SET g.quantidade = g.quantidade - s.qtd
     WHERE g.codigofilial = pFilial;
  END IF;

  -- 17. A return used as payment: its goods come back to the branch's stock (summed per product, the
  -- average cost weighed with the returned cost), the sale carries one negative row per returned item,
  -- and the grades get their quantities back. The caller claimed the return in this transaction
  -- (finalizada 'S' on its closed, unused rows), so these steps run once per return. Every step takes
  -- the closed rows alone (encerrado 'S'), the ones the credit was valued on: a row added after the
  -- return was finished is neither restocked nor reversed nor marked.
  -- (A sale paid without a return passes '0': the pattern is not even prepared.)
  IF IFNULL(pDevolucao, '0') NOT IN ('0', '') THEN
    SET vDevolucao = IF(TRIM(pDevolucao) REGEXP '^[0-9]+$', CAST(TRIM(pDevolucao) AS UNSIGNED), 0);
  END IF;
  IF vDevolucao > 0 THEN
    -- The branch's product table is one of two fixed names; the values go as parameters.
    SET @fv_tabela = IF(vMatriz = 1, 'produtos', 'produtosfilial');
    SET @fv_dev = vDevolucao, @fv_filial = pFilial, @fv_ip = pIp, @fv_operador = vOperador, @fv_doc = vDoc;
    SET @fv_sql = CONCAT(
      'UPDATE (SELECT codigo FROM devolucao WHERE numero = ? AND encerrado = ''S'' GROUP BY codigo ORDER BY codigo',
      ' LIMIT 18446744073709551615) s STRAIGHT_JOIN ', @fv_tabela,
      ' p ON p.codigo = s.codigo AND p.codigofilial = ?',
      ' SET p.qtdanterior = p.quantidade, p.customedioanterior = p.customedio');
    PREPARE fv_stmt FROM @fv_sql;
    EXECUTE fv_stmt USING @fv_dev, @fv_filial;
    SET @fv_sql = CONCAT(
      'UPDATE (SELECT codigo, SUM(quantidade) AS qtd, SUM(quantidade * custo) AS qc, SUM(prateleiras) AS prat',
      ' FROM devolucao WHERE numero = ? AND encerrado = ''S'' GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s',
      ' STRAIGHT_JOIN ', @fv_tabela, ' p ON p.codigo = s.codigo AND p.codigofilial = ?',
      ' SET p.customedio = IFNULL((s.qc + (p.qtdanterior + p.qtdretida) * p.custo)',
      ' / NULLIF(p.qtdanterior + p.qtdretida + s.qtd, 0), p.customedioanterior),',
      ' p.quantidade = p.qtdanterior + s.qtd, p.qtdprateleiras = p.qtdprateleiras + s.prat');
    PREPARE fv_stmt FROM @fv_sql;
    EXECUTE fv_stmt USING @fv_dev, @fv_filial;
    SET @fv_sql = CONCAT(
      'UPDATE devolucao d JOIN ', @fv_tabela, ' p ON p.codigo = d.codigo AND p.codigofilial = ?',
      ' SET d.situacao = p.situacao, d.dpfinanceiro = ''Vendas'' WHERE d.numero = ? AND d.encerrado = ''S''');
    PREPARE fv_stmt FROM @fv_sql;
    EXECUTE fv_stmt USING @fv_filial, @fv_dev;
    SET @fv_sql = CONCAT(
      'INSERT INTO venda (codigofilial, id, operador, codigo, produto, quantidade, preco, precooriginal,',
      ' customedio, total, custo, vendedor, comissao, data, documento, grupo, subgrupo, situacao,',
      ' numerodevolucao, grade, quantidadeanterior, customedioanterior, quantidadeatualizada, idfornecedor,',
      ' fabricante)',
      ' SELECT ?, ?, ?, d.codigo, d.produto, -d.quantidade, -d.preco, -d.precooriginal,',
      ' -IFNULL(p.customedio, d.customedio), -d.total, -d.custo, d.vendedor, d.comissao, CURRENT_DATE, ?,',
      ' d.grupo, d.subgrupo, d.situacao, d.numero, d.grade, IFNULL(p.qtdanterior, 0),',
      ' IFNULL(p.customedioanterior, 0), IFNULL(p.quantidade, 0), IFNULL(p.idfornecedor, 0),',
      ' IFNULL(p.fabricante, '''')',
      ' FROM devolucao d LEFT JOIN ', @fv_tabela, ' p ON p.codigo = d.codigo AND p.codigofilial = ?',
      ' WHERE d.numero = ? AND d.encerrado = ''S'' ORDER BY d.inc');
    PREPARE fv_stmt FROM @fv_sql;
    EXECUTE fv_stmt USING @fv_filial, @fv_ip, @fv_operador, @fv_doc, @fv_filial, @fv_dev;
    DEALLOCATE PREPARE fv_stmt;
    UPDATE contdocs
       SET observacao = IFNULL((SELECT observacao FROM devolucao WHERE numero = vDevolucao AND encerrado = 'S'
                                ORDER BY inc LIMIT 1),
                               observacao)
     WHERE inc = vInc;
    UPDATE devolucao SET finalizada = 'S', data = CURRENT_DATE WHERE numero = vDevolucao AND encerrado = 'S';
    UPDATE produtosgrade g
      JOIN (SELECT codigo, grade, SUM(quantidade) AS qtd FROM devolucao
             WHERE numero = vDevolucao AND encerrado = 'S' AND grade <> '' AND grade <> 'Nenhuma'
             GROUP BY codigo, grade) s
        ON s.codigo = g.codigo AND s.grade = g.grade
       SET g.quantidade = g.quantidade + s.qtd
     WHERE g.codigofilial = pFilial;
  END IF;

  -- 18. Consistency check of the items' copy.
  IF vItens > 0 AND vGravVenda = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMsg;
  END IF;

  -- 22. The item work rows.
  DELETE FROM vendas WHERE id = pIp;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$
DELIMITER ;
