-- Cash register control: the till ledger of the open registers (caixa), the lines of closed registers
-- (caixaarquivo) and of earlier years (caixaarquivo_arq), one summary row per till closing
-- (caixassoma), the day record of each branch (movimento), expenses and withdrawals (movdespesas),
-- the once-only marks of the start-of-day snapshots, the procedure run when a till is opened and the
-- yearly archiving of the closed registers' lines.
--
-- caixa is the model of the tables of its shape: caixaarquivo and caixaarquivo_arq here, and the
-- checkout's payment lines caixas (pos_venda.sql, applied after this file) are made from it
-- (CREATE TABLE ... LIKE) and keep the same columns in the same order, so a closed register moves with
-- a whole-row copy. In caixa, id is the row key in insertion order.

CREATE TABLE IF NOT EXISTS caixa (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  horaabertura TIME NULL,
  EnderecoIP VARCHAR(15) NOT NULL DEFAULT '',
  documento INT NOT NULL DEFAULT 0,
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  dataexe DATE NULL,
  data DATE NULL,
  CodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  VrJuros DECIMAL(12,2) NOT NULL DEFAULT 0,
  jurosch DECIMAL(12,2) NOT NULL DEFAULT 0,
  vrdesconto DECIMAL(10,2) NOT NULL DEFAULT 0,
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  datapagamento DATE NULL,
  vencimento DATE NULL,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  sequencia INT NOT NULL DEFAULT 0,
  caixa DECIMAL(12,2) NOT NULL DEFAULT 0,
  financeira VARCHAR(3) NOT NULL DEFAULT '',
  CrInicial DECIMAL(14,2) NOT NULL DEFAULT 0,
  CrFinal DECIMAL(14,2) NOT NULL DEFAULT 0,
  banco VARCHAR(15) NOT NULL DEFAULT '',
  cheque INT NOT NULL DEFAULT 0,
  agencia VARCHAR(8) NOT NULL DEFAULT '',
  valorCheque DECIMAL(14,2) NOT NULL DEFAULT 0,
  Cartao VARCHAR(15) NOT NULL DEFAULT '',
  numeroCartao VARCHAR(25) NOT NULL DEFAULT '',
  Nrparcela VARCHAR(5) NOT NULL DEFAULT '',
  encargos DECIMAL(12,2) NOT NULL DEFAULT 0,
  NomeCheque VARCHAR(40) NOT NULL DEFAULT '',
  classe VARCHAR(4) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  historico VARCHAR(25) NOT NULL DEFAULT '',
  dpfinanceiro VARCHAR(15) NOT NULL DEFAULT '',
  custos DECIMAL(16,2) NOT NULL DEFAULT 0,
  ocorrencia VARCHAR(250) NOT NULL DEFAULT '',
  filialorigem VARCHAR(5) NOT NULL DEFAULT '',
  valortarifabloquete DECIMAL(8,2) NOT NULL DEFAULT 0,
  cobrador VARCHAR(3) NOT NULL DEFAULT '',
  contacorrentecheque VARCHAR(15) NOT NULL DEFAULT '',
  jurosfactoring DECIMAL(8,4) NOT NULL DEFAULT 0,
  versao VARCHAR(8) NOT NULL DEFAULT '',
  valorservicos DECIMAL(12,2) NOT NULL DEFAULT 0,
  descontoservicos DECIMAL(10,2) NOT NULL DEFAULT 0,
  jurosCA DECIMAL(12,2) NOT NULL DEFAULT 0,
  cpfcnpjch VARCHAR(14) NOT NULL DEFAULT '',
  coo VARCHAR(6) NOT NULL DEFAULT '',
  gnf VARCHAR(6) NOT NULL DEFAULT '',
  ccf VARCHAR(6) NOT NULL DEFAULT '',
  estornado VARCHAR(1) NOT NULL DEFAULT '',
  ecffabricacao VARCHAR(20) NOT NULL DEFAULT '',
  ecfmodelo VARCHAR(20) NOT NULL DEFAULT '',
  eaddados VARCHAR(33) NOT NULL DEFAULT '',
  ecfnumero VARCHAR(3) NOT NULL DEFAULT '',
  KEY ix_caixa_operador (operador, CodigoFilial),
  KEY ix_caixa_filial_data (CodigoFilial, data),
  KEY ix_caixa_ip (EnderecoIP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Makes id the primary key of a table of closed registers' lines (caixaarquivo, caixaarquivo_arq) made
-- before it had one: a cluster node applies a row change by the row's key, and the servers refuse a
-- table without one. A line whose id is 0, repeats the id of an earlier line of the table, or is also
-- the id of a line of pAntes (the table whose lines keep their ids: the open ledger caixa before the
-- closed registers, the closed registers before the earlier years) takes a new id above every id of
-- the three tables, and the ledger's next id goes above them too, so that no closing meets an id
-- already archived. The number of lines renumbered is left in esquemaavisos.
CREATE OR REPLACE PROCEDURE ChavePrimariaLinhasCaixa(IN pTabela VARCHAR(64), IN pAntes VARCHAR(64))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.statistics
                  WHERE table_schema = DATABASE() AND table_name = pTabela AND index_name = 'PRIMARY') THEN
    -- A key of the lines' own order meanwhile: the server rebuilds no table without a key.
    SET @esq_sql = CONCAT('ALTER TABLE `', pTabela, '` ADD COLUMN esq_linha BIGINT NOT NULL AUTO_INCREMENT,',
                          ' ADD PRIMARY KEY (esq_linha)');
    PREPARE esq_stmt FROM @esq_sql;
    EXECUTE esq_stmt;
    DEALLOCATE PREPARE esq_stmt;
    SET @esq_sql = CONCAT('SELECT GREATEST((SELECT COALESCE(MAX(id), 0) FROM caixa), (SELECT COALESCE(MAX(id), 0) FROM `',
                          pAntes, '`), (SELECT COALESCE(MAX(id), 0) FROM `', pTabela, '`)) INTO @esq_id');
    PREPARE esq_stmt FROM @esq_sql;
    EXECUTE esq_stmt;
    DEALLOCATE PREPARE esq_stmt;
    SET @esq_sql = CONCAT('UPDATE `', pTabela, '` SET id = (@esq_id := @esq_id + 1) WHERE esq_linha IN (',
                          'SELECT esq_linha FROM (SELECT x.esq_linha FROM `', pTabela, '` x WHERE x.id = 0',
                          ' OR EXISTS (SELECT 1 FROM `', pTabela, '` y WHERE y.id = x.id AND y.esq_linha < x.esq_linha)',
                          ' OR EXISTS (SELECT 1 FROM `', pAntes, '` a WHERE a.id = x.id)) d) ORDER BY esq_linha');
    PREPARE esq_stmt FROM @esq_sql;
    EXECUTE esq_stmt;
    SET @esq_renumeradas = ROW_COUNT();
    DEALLOCATE PREPARE esq_stmt;
    IF @esq_renumeradas > 0 THEN
      INSERT INTO esquemaavisos (data, aviso)
      VALUES (NOW(), CONCAT(@esq_renumeradas, ' linhas de ', pTabela,
                            ' receberam um novo id (zero ou repetido); os demais campos ficaram como estavam'));
    END IF;
    SET @esq_sql = CONCAT('ALTER TABLE `', pTabela, '` DROP PRIMARY KEY, DROP COLUMN esq_linha,',
                          ' DROP INDEX IF EXISTS ix_caixaarquivo_id,',
                          ' MODIFY COLUMN id BIGINT NOT NULL AUTO_INCREMENT, ADD PRIMARY KEY (id)');
    PREPARE esq_stmt FROM @esq_sql;
    EXECUTE esq_stmt;
    DEALLOCATE PREPARE esq_stmt;
    SET @esq_sql = CONCAT('ALTER TABLE caixa AUTO_INCREMENT = ', GREATEST(@esq_id, 0) + 1);
    PREPARE esq_stmt FROM @esq_sql;
    EXECUTE esq_stmt;
    DEALLOCATE PREPARE esq_stmt;
  END IF;
END$$

DELIMITER ;

-- The lines of closed registers: the ledger's columns, its row key kept (the primary key here too; a
-- line written here without one, as the tests and benchmarks do, takes the next free id).
CREATE TABLE IF NOT EXISTS caixaarquivo LIKE caixa;
CALL ChavePrimariaLinhasCaixa('caixaarquivo', 'caixa');
ALTER TABLE caixaarquivo
  DROP INDEX IF EXISTS ix_caixa_operador,
  DROP INDEX IF EXISTS ix_caixa_filial_data,
  DROP INDEX IF EXISTS ix_caixa_ip,
  ADD INDEX IF NOT EXISTS ix_caixaarquivo_data (CodigoFilial, data),
  ADD INDEX IF NOT EXISTS ix_caixaarquivo_operador (operador, data),
  ADD INDEX IF NOT EXISTS ix_caixaarquivo_dia (data);

-- The interest included in a receipt line (the delinquency report sums it on the renegotiations).
ALTER TABLE caixa ADD COLUMN IF NOT EXISTS vrjuros DECIMAL(12,2) NOT NULL DEFAULT 0;
ALTER TABLE caixaarquivo ADD COLUMN IF NOT EXISTS vrjuros DECIMAL(12,2) NOT NULL DEFAULT 0;

-- The bank account a line is credited to at the till's closing: a bank slip received through a bank's
-- return ("BL") names the account its slip was issued and returned on; empty: the branch's account.
ALTER TABLE caixa ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(20) NOT NULL DEFAULT '';
ALTER TABLE caixaarquivo ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(20) NOT NULL DEFAULT '';
-- ...and that account's bank (an account is known by bank and number); 0: the account of that number.
ALTER TABLE caixa ADD COLUMN IF NOT EXISTS bancocontabancaria INT NOT NULL DEFAULT 0 AFTER contabancaria;
ALTER TABLE caixaarquivo ADD COLUMN IF NOT EXISTS bancocontabancaria INT NOT NULL DEFAULT 0 AFTER contabancaria;

-- The earlier years' lines, read together with caixaarquivo by the period lists: the same indexes.
CREATE TABLE IF NOT EXISTS caixaarquivo_arq LIKE caixaarquivo;
CALL ChavePrimariaLinhasCaixa('caixaarquivo_arq', 'caixaarquivo');
ALTER TABLE caixaarquivo_arq ADD COLUMN IF NOT EXISTS vrjuros DECIMAL(12,2) NOT NULL DEFAULT 0;
ALTER TABLE caixaarquivo_arq ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(20) NOT NULL DEFAULT '';
ALTER TABLE caixaarquivo_arq ADD COLUMN IF NOT EXISTS bancocontabancaria INT NOT NULL DEFAULT 0 AFTER contabancaria;
ALTER TABLE caixaarquivo_arq
  ADD INDEX IF NOT EXISTS ix_caixaarquivo_data (CodigoFilial, data),
  ADD INDEX IF NOT EXISTS ix_caixaarquivo_operador (operador, data),
  ADD INDEX IF NOT EXISTS ix_caixaarquivo_dia (data);

-- The sums of one kind of payment line over a period (the credit sales and the renegotiations of the
-- delinquency report) read this index alone, with the branch, operator, class and seller filters,
-- instead of fetching every line of the period through the branch or date index.
ALTER TABLE caixaarquivo ADD INDEX IF NOT EXISTS ix_caixaarquivo_tipo
  (tipopagamento, data, CodigoFilial, operador, classe, vendedor, valor, VrJuros, vrdesconto);
ALTER TABLE caixaarquivo_arq ADD INDEX IF NOT EXISTS ix_caixaarquivo_tipo
  (tipopagamento, data, CodigoFilial, operador, classe, vendedor, valor, VrJuros, vrdesconto);
-- One kind of payment line summed per customer over a period (the ranking by store-credit purchases).
ALTER TABLE caixaarquivo ADD INDEX IF NOT EXISTS ix_caixaarquivo_tipo_cliente
  (tipopagamento, data, codigocliente, vendedor, valor);

-- One row per till closing; found again by operator, opening time and date, and written at most once
-- per register.
CREATE TABLE IF NOT EXISTS caixassoma (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  horaabertura TIME NULL,
  horafechamento TIME NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  saldo DECIMAL(16,2) NOT NULL DEFAULT 0,
  dinheiro DECIMAL(16,2) NOT NULL DEFAULT 0,
  entradadh DECIMAL(16,2) NOT NULL DEFAULT 0,
  entradach DECIMAL(16,2) NOT NULL DEFAULT 0,
  entradaca DECIMAL(16,2) NOT NULL DEFAULT 0,
  entradafi DECIMAL(16,2) NOT NULL DEFAULT 0,
  cheque DECIMAL(16,2) NOT NULL DEFAULT 0,
  chequepre DECIMAL(16,2) NOT NULL DEFAULT 0,
  cartao DECIMAL(16,2) NOT NULL DEFAULT 0,
  recebimento DECIMAL(16,2) NOT NULL DEFAULT 0,
  recebimentodh DECIMAL(16,2) NOT NULL DEFAULT 0,
  recebimentoch DECIMAL(16,2) NOT NULL DEFAULT 0,
  recebimentoca DECIMAL(16,2) NOT NULL DEFAULT 0,
  crediario DECIMAL(16,2) NOT NULL DEFAULT 0,
  sangria DECIMAL(16,2) NOT NULL DEFAULT 0,
  SaldoCaixa DECIMAL(16,2) NOT NULL DEFAULT 0,
  vendas DECIMAL(16,2) NOT NULL DEFAULT 0,
  custos DECIMAL(16,2) NOT NULL DEFAULT 0,
  juros DECIMAL(16,2) NOT NULL DEFAULT 0,
  devolucao DECIMAL(16,2) NOT NULL DEFAULT 0,
  renegociacao DECIMAL(16,2) NOT NULL DEFAULT 0,
  perdao DECIMAL(16,2) NOT NULL DEFAULT 0,
  descontovenda DECIMAL(16,2) NOT NULL DEFAULT 0,
  descontoreceb DECIMAL(16,2) NOT NULL DEFAULT 0,
  descontorecebjuros DECIMAL(16,2) NOT NULL DEFAULT 0,
  crediariocr DECIMAL(16,2) NOT NULL DEFAULT 0,
  jurosperdao DECIMAL(16,2) NOT NULL DEFAULT 0,
  jurosrenegociacao DECIMAL(16,2) NOT NULL DEFAULT 0,
  encargos DECIMAL(16,2) NOT NULL DEFAULT 0,
  devolucaocr DECIMAL(12,2) NOT NULL DEFAULT 0,
  devolucaoprd DECIMAL(12,2) NOT NULL DEFAULT 0,
  jurosrecch DECIMAL(14,2) NOT NULL DEFAULT 0,
  encargosrecebidos DECIMAL(14,2) NOT NULL DEFAULT 0,
  diferenca DECIMAL(14,2) NOT NULL DEFAULT 0,
  ocorrencia VARCHAR(250) NOT NULL DEFAULT '',
  chequefi DECIMAL(16,2) NOT NULL DEFAULT 0,
  chequefipre DECIMAL(16,2) NOT NULL DEFAULT 0,
  financiamento DECIMAL(16,2) NOT NULL DEFAULT 0,
  financeira DECIMAL(16,2) NOT NULL DEFAULT 0,
  qtdcupons INT NOT NULL DEFAULT 0,
  suprimento DECIMAL(16,2) NOT NULL DEFAULT 0,
  dpfinanceiro VARCHAR(15) NOT NULL DEFAULT '',
  receitas DECIMAL(16,2) NOT NULL DEFAULT 0,
  recebimentobl DECIMAL(16,2) NOT NULL DEFAULT 0,
  recebimentodc DECIMAL(16,2) NOT NULL DEFAULT 0,
  emprestimoDH DECIMAL(16,2) NOT NULL DEFAULT 0,
  emprestimoCH DECIMAL(16,2) NOT NULL DEFAULT 0,
  compraTI DECIMAL(16,2) NOT NULL DEFAULT 0,
  trocaCH DECIMAL(16,2) NOT NULL DEFAULT 0,
  ticket DECIMAL(16,2) NOT NULL DEFAULT 0,
  entradati DECIMAL(16,2) NOT NULL DEFAULT 0,
  valorservicos DECIMAL(16,2) NOT NULL DEFAULT 0,
  descontoservicos DECIMAL(16,2) NOT NULL DEFAULT 0,
  descontocapitalrn DECIMAL(16,2) NOT NULL DEFAULT 0,
  crediarioservicosCR DECIMAL(16,2) NOT NULL DEFAULT 0,
  jurosrecca DECIMAL(14,2) NOT NULL DEFAULT 0,
  recebimentoAV DECIMAL(12,2) NOT NULL DEFAULT 0,
  UNIQUE KEY uq_caixassoma_registro (operador, horaabertura, data),
  KEY ix_caixassoma_filial_data (codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The day record of a branch: one row per branch and working day (the unique key keeps it so when
-- two workstations start the same day together); finalizado 'X' once the daily closing has run.
CREATE TABLE IF NOT EXISTS movimento (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  finalizado CHAR(1) NOT NULL DEFAULT ' ',
  saldocaixa DECIMAL(14,2) NOT NULL DEFAULT 0,
  saldocrediario DECIMAL(14,2) NOT NULL DEFAULT 0,
  credito DECIMAL(14,2) NOT NULL DEFAULT 0,
  debito DECIMAL(14,2) NOT NULL DEFAULT 0,
  creditocr DECIMAL(14,2) NOT NULL DEFAULT 0,
  debitocr DECIMAL(14,2) NOT NULL DEFAULT 0,
  creditoch DECIMAL(14,2) NOT NULL DEFAULT 0,
  creditoca DECIMAL(14,2) NOT NULL DEFAULT 0,
  UNIQUE KEY uq_movimento_dia (codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Expenses and withdrawals; sangria 'S' = taken from the till, encerrado 'S' once its till was closed.
CREATE TABLE IF NOT EXISTS movdespesas (
  id_inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id VARCHAR(15) NOT NULL DEFAULT '',
  grupo VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  hora TIME NULL,
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  conta VARCHAR(5) NOT NULL DEFAULT '',
  subconta VARCHAR(5) NOT NULL DEFAULT '',
  despesa CHAR(1) NOT NULL DEFAULT 'N',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  historico VARCHAR(70) NOT NULL DEFAULT '',
  descricaoconta VARCHAR(40) NOT NULL DEFAULT '',
  descricaosubconta VARCHAR(40) NOT NULL DEFAULT '',
  sangria CHAR(1) NOT NULL DEFAULT 'N',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  vendedorcomissao VARCHAR(3) NOT NULL DEFAULT '',
  cobradorcomissao VARCHAR(3) NOT NULL DEFAULT '',
  devolucaonumero INT NOT NULL DEFAULT 0,
  tipodespesa CHAR(1) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  valorbonificacaocliente DECIMAL(12,2) NOT NULL DEFAULT 0,
  datafiscal DATE NULL,
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  OpCxAdm VARCHAR(10) NOT NULL DEFAULT '',
  cheque DECIMAL(12,2) NOT NULL DEFAULT 0,
  ncupomfiscalCOO VARCHAR(6) NOT NULL DEFAULT '',
  contadornaofiscalGNF VARCHAR(6) NOT NULL DEFAULT '',
  ecfcontadorcupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  ecfnumero VARCHAR(3) NOT NULL DEFAULT '',
  EADDados VARCHAR(33) NOT NULL DEFAULT '',
  tipopgamento VARCHAR(2) NOT NULL DEFAULT '',
  KEY ix_movdespesas_operador (operador, codigofilial, data),
  KEY ix_movdespesas_interpolador (interpolador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Once-only marks of the start-of-day snapshots of a branch: tipo 'A' the yearly inventory of a year,
-- 'M' the monthly receivables follow-up of a month. The workstation whose insert adds the row runs
-- the snapshot; the others, starting at the same moment, find the row and skip it.
CREATE TABLE IF NOT EXISTS inicioperiodo (
  codigofilial VARCHAR(5) NOT NULL,
  tipo CHAR(1) NOT NULL,
  periodo VARCHAR(7) NOT NULL,
  data DATETIME NULL,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (codigofilial, tipo, periodo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Called when a register is opened, with the branch and the operator, before its difference line.
-- Nothing is read back. The till keeps no stock snapshot of its own, so the call only checks that
-- the branch and the operator were given.
CREATE OR REPLACE PROCEDURE criarinventario(IN p_codigofilial VARCHAR(5), IN p_operador VARCHAR(10))
BEGIN
  IF p_codigofilial IS NULL OR p_codigofilial = '' OR p_operador IS NULL OR p_operador = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'criarinventario: filial e operador são obrigatórios';
  END IF;
END$$

-- The yearly archiving: moves the lines of closed registers dated before the server's current year
-- from caixaarquivo to caixaarquivo_arq, row keys kept (ArquivarLinhas, cash_fechamento.sql). The
-- argument names the family of tables to archive; only 'caixa' is known, anything else is refused
-- before anything is touched. All or nothing: inside a transaction of the caller it joins it;
-- otherwise it runs in its own, so a failure leaves both tables as they were.
CREATE OR REPLACE PROCEDURE arquivomorto(IN p_tabela VARCHAR(30))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF p_tabela IS NULL OR p_tabela <> 'caixa' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'arquivomorto: tabela sem arquivo morto';
  END IF;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;

  SET @arq_inicioano = MAKEDATE(YEAR(CURDATE()), 1);
  -- Through the index of the date only: the lines of this year, and those a till closing adds
  -- meanwhile, stay unlocked.
  CALL ArquivarLinhasPeloIndice('caixaarquivo', 'caixaarquivo_arq', '', 'ix_caixaarquivo_dia',
                                'data < @arq_inicioano');

  IF v_propria = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;
