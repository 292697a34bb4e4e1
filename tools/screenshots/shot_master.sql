-- The screenshots' master: approved, pending and rejected uploads of the demo users, with the
-- footprints the shot project holds as downloaded (one in step with the master, one behind it)
-- and one it uploaded that waits for review. Of the uploads waiting, SOT23_3 revision 2 is older
-- than the active revision and CAP_0402 stands on a padstack revision that was rejected. The
-- engineer's RES_0603 revision 1 was approved and replaced since by the librarian's revision 2.
-- His LED_0805 revision 1 and padstack SMD_R030X040 revision 1 left review by the step of a
-- program of an earlier version, which keeps no record of what became of them; his SOIC_14
-- revision 1 went on as revision 2, which a padstack approval of the librarian made of it.
INSERT INTO `14_fp_master` (fp_name, total_pins, revision_number, user_id, date_time, review_status, active_status) VALUES
    ('RES_0402', 2, 1, 3, '2026-12-01 09:12:40 AM', 2, 1),
    ('RES_0603', 2, 1, 3, '2026-12-01 09:14:02 AM', 3, 0),
    ('RES_0603', 2, 2, 1, '2026-12-08 02:30:11 PM', 2, 1),
    ('SOIC_8', 8, 1, 3, '2026-12-02 10:01:55 AM', 2, 1),
    ('QFN_32_5X5', 33, 1, 3, '2026-12-03 11:20:00 AM', 2, 1),
    ('TQFP_48', 48, 1, 3, '2026-12-04 04:45:30 PM', 2, 1),
    ('CAP_0402', 2, 1, 3, '2026-12-10 08:05:12 AM', 1, 0),
    ('DIP_8', 8, 1, 3, '2026-12-10 08:07:40 AM', 1, 0),
    ('SOT23_3', 3, 2, 3, '2026-12-11 01:15:00 PM', 1, 0),
    ('SOT23_3', 3, 1, 1, '2026-12-05 09:00:00 AM', 3, 0),
    ('SOT23_3', 3, 3, 1, '2026-12-12 10:20:00 AM', 2, 1),
    ('TO92_3', 3, 1, 3, '2026-12-09 03:33:33 PM', 3, 0),
    ('LED_0805', 2, 1, 3, '2026-11-28 11:02:10 AM', 3, 0),
    ('LED_0805', 2, 2, 1, '2026-11-30 09:41:00 AM', 2, 1),
    ('SOIC_14', 14, 1, 3, '2026-11-27 02:20:00 PM', 3, 0),
    ('SOIC_14', 14, 2, 1, '2026-12-07 10:05:30 AM', 2, 1);
INSERT INTO `05_padstack_master` (pds_name, revision_number, user_id, date_time, pds_review_status, pds_active_status) VALUES
    ('VIA_C060D030', 1, 3, '2026-12-02 10:00:00 AM', 2, 1),
    ('TP_C150', 1, 3, '2026-12-10 08:10:00 AM', 1, 0),
    ('VIA_C080D040', 1, 3, '2026-12-09 03:40:00 PM', 3, 0),
    ('SMD_R050X060', 1, 3, '2026-12-10 08:04:00 AM', 3, 0),
    ('MH_C320', 1, 1, '2026-12-03 11:00:00 AM', 2, 1),
    ('SMD_R030X040', 1, 3, '2026-11-28 10:58:00 AM', 3, 0);
INSERT INTO `01_pad_master` (pad_name, revision_number, usr_id) VALUES
    ('C0.60', 1, 3), ('C1.00', 1, 3), ('C1.50', 1, 3), ('OB1.70x2.00', 1, 3);
INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, pinname) SELECT f.fp_reg_id, p.pds_reg_id, '1'
    FROM `14_fp_master` f, `05_padstack_master` p WHERE f.fp_name = 'CAP_0402' AND p.pds_name = 'SMD_R050X060';
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, usr_id, date_time)
SELECT 'footprint', o.fp_reg_id, 'replaced', n.fp_reg_id, 1, n.date_time FROM `14_fp_master` o, `14_fp_master` n
    WHERE o.fp_name = n.fp_name AND o.review_status = 3 AND n.active_status = 1
    AND o.fp_name IN ('RES_0603', 'SOT23_3');
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, successor_made, usr_id, date_time)
SELECT 'footprint', o.fp_reg_id, 'replaced', n.fp_reg_id, 1, 1, n.date_time FROM `14_fp_master` o, `14_fp_master` n
    WHERE o.fp_name = 'SOIC_14' AND n.fp_name = 'SOIC_14' AND o.revision_number = 1 AND n.revision_number = 2;
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, usr_id, date_time)
SELECT 'footprint', fp_reg_id, 'rejected', 1, '2026-12-09 04:00:00 PM' FROM `14_fp_master` WHERE fp_name = 'TO92_3';
INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, usr_id, date_time)
SELECT 'padstack', pds_reg_id, 'rejected', 1, '2026-12-10 09:00:00 AM' FROM `05_padstack_master`
    WHERE pds_name IN ('VIA_C080D040', 'SMD_R050X060');
