-- Till closing and daily closing: the archives the closings move rows into, the tables the daily
-- closing clears, the claim of a till closing in progress and the procedure FechamentoDiario.

-- Sale items of closed tills and closed days; the archive keeps its own key, rows are copied by
-- the columns both tables have. A column the recorded items gained later is added here too, so that
-- the archive keeps it.
CREATE TABLE IF NOT EXISTS vendaarquivo LIKE venda;
ALTER TABLE vendaarquivo ADD COLUMN IF NOT EXISTS idfornecedor INT NOT NULL DEFAULT 0;
-- The archive keeps the unit price's third decimal, as the recorded items do.
ALTER TABLE vendaarquivo MODIFY COLUMN preco DECIMAL(12,3) NOT NULL DEFAULT 0;

ALTER TABLE crmovclientes
  ADD COLUMN IF NOT EXISTS filialpagamento VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quitado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS datapagamento DATE NULL;

-- Paid instalments moved out of the open receivables by the daily closing.
CREATE TABLE IF NOT EXISTS crmovclientespagas LIKE crmovclientes;
-- Read by purchase period (the receipts of the delinquency report).
ALTER TABLE crmovclientespagas ADD INDEX IF NOT EXISTS ix_crmovclientespagas_compra (datacompra);
-- Read by customer and payment date (the paid instalments of a customer).
ALTER TABLE crmovclientespagas ADD INDEX IF NOT EXISTS ix_crmovclientespagas_codigo_pagamento (codigo, datapagamento);

ALTER TABLE clientes
  ADD COLUMN IF NOT EXISTS situacao VARCHAR(17) NOT NULL DEFAULT 'Normal',
  ADD COLUMN IF NOT EXISTS restritiva CHAR(1) NOT NULL DEFAULT 'N';

-- Customer situations; restritiva 'S' blocks credit sales.
CREATE TABLE IF NOT EXISTS situacaocli (
  codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(17) NOT NULL DEFAULT '',
  restritiva CHAR(1) NOT NULL DEFAULT 'N',
  UNIQUE KEY uq_situacaocli_descricao (descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE situacaocli
  ADD COLUMN IF NOT EXISTS CodigoFilial VARCHAR(5) NOT NULL DEFAULT '';

-- Returns in progress (finalizada 'N') and their items.
CREATE TABLE IF NOT EXISTS contdevolucao (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  finalizada CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS devolucao (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,3) NOT NULL DEFAULT 0,
  preco DECIMAL(15,4) NOT NULL DEFAULT 0,
  finalizada CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE devolucao
  ADD COLUMN IF NOT EXISTS custo DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS encerrado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS data DATE NULL;

-- The daily closing also clears old pre-sales (contprevendas, vendaprevenda, caixaprevenda): they
-- belong to the checkout (pos_venda_prevenda.sql, applied before this file).

-- Customer receipts waiting to be processed by the till.
CREATE TABLE IF NOT EXISTS prerecebimento (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  processado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Bank account movements.
CREATE TABLE IF NOT EXISTS movcontasbanco (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  conta VARCHAR(20) NOT NULL DEFAULT '',
  movimento VARCHAR(10) NOT NULL DEFAULT '',
  valorcredito DECIMAL(15,4) NOT NULL DEFAULT 0,
  valordebito DECIMAL(15,4) NOT NULL DEFAULT 0,
  data DATE NULL,
  historico VARCHAR(70) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  cheque INT NOT NULL DEFAULT 0,
  KEY ix_movcontasbanco_saldo (conta, data, valorcredito, valordebito)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- An account's balances are summed by date from this index alone (account, date and both amounts),
-- without reading the rows; it also finds the rows of a period. It replaces the key on (conta, data).
ALTER TABLE movcontasbanco
  ADD KEY IF NOT EXISTS ix_movcontasbanco_saldo (conta, data, valorcredito, valordebito),
  DROP KEY IF EXISTS ix_movcontasbanco_conta;

-- Expense chart: accounts and sub-accounts of a branch.
CREATE TABLE IF NOT EXISTS despesas (
  conta VARCHAR(5) NOT NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  liberada CHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (codigofilial, conta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS despesasub (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  idconta VARCHAR(5) NOT NULL DEFAULT '',
  idsubconta VARCHAR(5) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  despesa CHAR(1) NOT NULL DEFAULT 'S',
  creditobancario CHAR(1) NOT NULL DEFAULT 'N',
  debitobancario CHAR(1) NOT NULL DEFAULT 'N',
  vendedorcomissao VARCHAR(3) NOT NULL DEFAULT '',
  cobradorcomissao VARCHAR(3) NOT NULL DEFAULT '',
  liberada CHAR(1) NOT NULL DEFAULT 'S',
  tipodespesa CHAR(1) NOT NULL DEFAULT '',
  KEY ix_despesasub_conta (codigofilial, idconta, idsubconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS contasbanco (
  conta VARCHAR(20) NOT NULL PRIMARY KEY,
  descricao VARCHAR(40) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS funcionarios (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(50) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Employee account postings (advances debited by withdrawals).
CREATE TABLE IF NOT EXISTS movfuncionarios (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  codigo INT NOT NULL DEFAULT 0,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  data DATE NULL,
  debito DECIMAL(15,4) NOT NULL DEFAULT 0,
  historico VARCHAR(70) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The claim of a till closing in progress: one row per register. A workstation claims the closing
-- with one conditional UPDATE; the row is released (ip emptied) when the closing ends either way.
-- A claim left by a closing that never ended (the program was killed) still names its workstation,
-- whose next attempt takes it again; the closing's own rows were rolled back with it.
CREATE TABLE IF NOT EXISTS caixafechando (
  operador VARCHAR(10) NOT NULL,
  codigofilial VARCHAR(5) NOT NULL,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  tentativa INT NOT NULL DEFAULT 0,
  PRIMARY KEY (operador, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The daily closing reads, locks and clears only its own branch's rows: every table it scans or
-- archives has an index that leads with the branch, so another branch's sales never wait for it.
ALTER TABLE venda ADD INDEX IF NOT EXISTS ix_venda_filial (codigofilial);
ALTER TABLE vendas ADD INDEX IF NOT EXISTS ix_vendas_filial (codigofilial);
ALTER TABLE caixas ADD INDEX IF NOT EXISTS ix_caixas_filial (CodigoFilial);
ALTER TABLE crmovclientes ADD INDEX IF NOT EXISTS ix_crmovclientes_pagas (filialpagamento, valoratual);
ALTER TABLE devolucao ADD INDEX IF NOT EXISTS ix_devolucao_filial (codigofilial, finalizada);
ALTER TABLE contdevolucao ADD INDEX IF NOT EXISTS ix_contdevolucao_filial (codigofilial, finalizada);
ALTER TABLE vendaprevenda ADD INDEX IF NOT EXISTS ix_vendaprevenda_filial (codigofilial, data);
ALTER TABLE caixaprevenda ADD INDEX IF NOT EXISTS ix_caixaprevenda_filial (codigofilial, data);
ALTER TABLE clientes ADD INDEX IF NOT EXISTS ix_clientes_filial (codigofilial, restritiva);
ALTER TABLE restricoes ADD INDEX IF NOT EXISTS ix_restricoes_filial (codigofilial);

DELIMITER $$

-- Copies the rows of origem that match condicao into destino, by the columns both tables have
-- (except p_chave, the origin's own key when the archive numbers its rows itself), then deletes
-- those rows. condicao is fixed text of the calling code; it names the values @arq_filial and
-- @arq_operador (the yearly archiving: @arq_inicioano), which the caller sets. Runs inside the
-- caller's transaction.
CREATE OR REPLACE PROCEDURE ArquivarLinhas(IN p_origem VARCHAR(64), IN p_destino VARCHAR(64),
                                           IN p_chave VARCHAR(64), IN p_condicao VARCHAR(400))
BEGIN
  CALL ArquivarLinhasPeloIndice(p_origem, p_destino, p_chave, '', p_condicao);
END$$

-- ArquivarLinhas reading origem through the named index (fixed text of the calling code; empty: the
-- server's choice). A large move names the index of its condition so that its locks cover only the
-- rows it moves: a scan of the whole table would also lock the places where a till closing adds its
-- lines meanwhile, and the two would deadlock.
-- The rows are moved by their keys: the keys of the rows that match are locked and kept first, then
-- exactly those rows are copied and deleted. Rows that other workstations commit meanwhile (read
-- committed takes no gap locks) stay where they are, for the next move. The key is p_chave, or else
-- the origin's one-column primary key; an origin without one is copied and deleted by the condition.
CREATE OR REPLACE PROCEDURE ArquivarLinhasPeloIndice(IN p_origem VARCHAR(64), IN p_destino VARCHAR(64),
                                                     IN p_chave VARCHAR(64), IN p_indice VARCHAR(64),
                                                     IN p_condicao VARCHAR(400))
BEGIN
  DECLARE v_colunas TEXT;
  DECLARE v_colunas_o TEXT;
  DECLARE v_tabela TEXT;
  DECLARE v_origem TEXT;
  DECLARE v_chave VARCHAR(64) DEFAULT NULL;
  SELECT GROUP_CONCAT(CONCAT('`', o.COLUMN_NAME, '`') ORDER BY o.ORDINAL_POSITION SEPARATOR ','),
         GROUP_CONCAT(CONCAT('o.`', o.COLUMN_NAME, '`') ORDER BY o.ORDINAL_POSITION SEPARATOR ',')
    INTO v_colunas, v_colunas_o
    FROM information_schema.COLUMNS o
    JOIN information_schema.COLUMNS d
      ON d.TABLE_SCHEMA = o.TABLE_SCHEMA AND d.TABLE_NAME = p_destino AND d.COLUMN_NAME = o.COLUMN_NAME
   WHERE o.TABLE_SCHEMA = DATABASE() AND o.TABLE_NAME = p_origem AND o.COLUMN_NAME <> p_chave;
  SET v_tabela = CONCAT('`', REPLACE(p_origem, '`', ''), '`');
  SET v_origem = v_tabela;
  IF p_indice <> '' THEN
    SET v_origem = CONCAT(v_origem, ' FORCE INDEX (`', REPLACE(p_indice, '`', ''), '`)');
  END IF;
  IF p_chave <> '' THEN
    SET v_chave = p_chave;
  ELSE
    SELECT MAX(COLUMN_NAME) INTO v_chave FROM information_schema.STATISTICS
     WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_origem AND INDEX_NAME = 'PRIMARY'
    HAVING COUNT(*) = 1;
  END IF;

  IF v_chave IS NULL THEN
    SET @arq_sql = CONCAT('SELECT COUNT(*) INTO @arq_qtd FROM (SELECT 1 FROM ', v_origem, ' WHERE ', p_condicao,
                          ' FOR UPDATE) t');
    PREPARE arq_stmt FROM @arq_sql;
    EXECUTE arq_stmt;
    DEALLOCATE PREPARE arq_stmt;
    SET @arq_sql = CONCAT('INSERT INTO `', REPLACE(p_destino, '`', ''), '` (', v_colunas, ') SELECT ', v_colunas,
                          ' FROM ', v_origem, ' WHERE ', p_condicao);
    PREPARE arq_stmt FROM @arq_sql;
    EXECUTE arq_stmt;
    DEALLOCATE PREPARE arq_stmt;
    -- The table named before FROM: the form of DELETE that takes an index hint.
    SET @arq_sql = CONCAT('DELETE ', v_tabela, ' FROM ', v_origem, ' WHERE ', p_condicao);
    PREPARE arq_stmt FROM @arq_sql;
    EXECUTE arq_stmt;
    DEALLOCATE PREPARE arq_stmt;
  ELSE
    SET v_chave = REPLACE(v_chave, '`', '');
    DROP TEMPORARY TABLE IF EXISTS arq_chaves;
    SET @arq_sql = CONCAT('CREATE TEMPORARY TABLE arq_chaves (PRIMARY KEY (k)) SELECT `', v_chave,
                          '` k FROM ', v_origem, ' WHERE ', p_condicao, ' FOR UPDATE');
    PREPARE arq_stmt FROM @arq_sql;
    EXECUTE arq_stmt;
    DEALLOCATE PREPARE arq_stmt;
    SET @arq_sql = CONCAT('INSERT INTO `', REPLACE(p_destino, '`', ''), '` (', v_colunas, ') SELECT ', v_colunas_o,
                          ' FROM arq_chaves a STRAIGHT_JOIN ', v_tabela, ' o ON o.`', v_chave, '` = a.k');
    PREPARE arq_stmt FROM @arq_sql;
    EXECUTE arq_stmt;
    DEALLOCATE PREPARE arq_stmt;
    SET @arq_sql = CONCAT('DELETE o FROM arq_chaves a STRAIGHT_JOIN ', v_tabela, ' o ON o.`', v_chave, '` = a.k');
    PREPARE arq_stmt FROM @arq_sql;
    EXECUTE arq_stmt;
    DEALLOCATE PREPARE arq_stmt;
    DROP TEMPORARY TABLE arq_chaves;
  END IF;
END$$

-- The database part of a branch's daily closing: the day's sale items go to vendaarquivo, the
-- instalments paid at the branch to crmovclientespagas, unfinished returns are dropped and
-- instalments marked paid that still owe are reopened. All or nothing: inside a transaction of the
-- caller it joins it; otherwise it runs in its own.
CREATE OR REPLACE PROCEDURE FechamentoDiario(IN p_filial VARCHAR(5))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;

  SET @arq_filial = p_filial;
  CALL ArquivarLinhasPeloIndice('venda', 'vendaarquivo', 'inc', 'ix_venda_filial', 'codigofilial = @arq_filial');
  CALL ArquivarLinhasPeloIndice('crmovclientes', 'crmovclientespagas', 'inc', 'ix_crmovclientes_pagas',
                                'filialpagamento = @arq_filial AND valoratual = 0');
  DELETE FROM devolucao WHERE finalizada = 'N' AND codigofilial = p_filial;
  DELETE FROM contdevolucao WHERE finalizada = 'N' AND codigofilial = p_filial;
  UPDATE crmovclientes SET quitado = 'N' WHERE codigofilial = p_filial AND quitado = 'S' AND valoratual > 0;

  IF v_propria = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;
