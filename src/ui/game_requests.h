#pragma once
// Requests of the game windows to the game mode, each named once. The
// comments give the meaning of the request's arguments.
//
// Add a name here rather than a file-local constant or a literal. This header
// depends on nothing, so any library may include it.

// Requests of the windows to the game mode (CGameModeState::SendRequest).
enum GameModeRequest : int {
  // Items, shops, storage, trade and vending.
  kReqDropOnGround = 16,  // a = inventory index, b = amount
  kReqDropAtPoint = 17,   // a, b = the screen point where the drag ended
  kReqEndDrag = 18,
  kReqEquip = 19,        // a = inventory index, b = location
  kReqTakeOff = 20,      // a = equipment slot, b = 1 the high slots
  kReqDropDragged = 21,  // a = amount of the dragged inventory item
  kReqUseItem = 27,      // a = inventory index
  kReqBuy = 34,
  kReqSell = 35,
  kReqAddToTrade = 51,  // a = inventory index (0 money), b = amount
  kReqToStorage = 55,   // a = inventory index, b = amount
  kReqFromStorage = 56,
  kReqToCart = 76,
  kReqFromCart = 77,
  kReqEquipAmmo = 87,       // a = inventory index, b = location
  kReqUseCard = 123,        // a = inventory index
  kReqCashBuy = 250,        // a = bonus points spent
  kReqSwapPutItem = 301,    // a = inventory index, b = equip location
  kReqSwapTakeItem = 302,   // a = slot, b = 1 for the high-location set
  kReqIllustration = 100,   // a = picture name ("" none), b = place (-1 none)
  kReqShopSellChoice = 37,  // a = NPC id: sell to the NPC
  kReqShopBuyChoice = 38,   // a = NPC id: the NPC's goods
  kReqCloseVendWindows = 246,
  kReqTradeAsk = 49,     // a = actor id
  kReqTradeAnswer = 50,  // a = answer
  kReqTradeLock = 52,    // lock the own offer
  kReqTradeCancel = 53,
  kReqTradeConfirm = 54,      // conclude once both offers are locked
  kReqScreenshot = 68,        // a = text for the file name
  kReqStarPlaceAnswer = 191,  // a = place kind
  kReqStorageToCart = 78,     // a = index, b = amount
  kReqCartToStorage = 79,     // a = index, b = amount
  kReqCloseStorage = 57,
  kReqOpenVending = 82,         // a = title, b = 1 open
  kReqBuyFromVendor = 83,       // a = vendor's account id, b = store id
  kReqAskVendor = 84,           // a = vendor's account id
  kReqIdentify = 121,           // a = inventory index (-1: none chosen)
  kReqComposeCard = 124,        // a = the equipment's inventory index, b = the card's (-1, -1: none)
  kReqMakeItem = 130,           // a = item id, b = three item records
  kReqDragItemByName = 134,     // a = item id text
  kReqMakeArrow = 153,          // a = item id (-1: none)
  kReqMakeChoice = 154,         // a = item id or cart look, b = the making kind or the list's owner (0 the older form)
  kReqRepair = 175,             // a = the 13-byte repair record (-1 none)
  kReqWeaponRefine = 183,       // a = inventory index
  kReqMakeFromList = 208,       // a = item id (-1: none), b = the list's kind
  kReqSpecialBuy = 263,         // the special-currency market basket
  kReqExchangeBuy = 264,        // the exchange shop basket
  kReqSellToNpc = 265,          // a = NPC id
  kReqEmptySaleToNpc = 266,     // a = NPC id
  kReqOpenBuyingStore = 270,    // a = title, b = 1 open, c = money limit
  kReqAskBuyingStore = 271,     // a = the store owner's account id
  kReqSellToBuyingStore = 272,  // a = owner's account id, b = store id
  kReqSpecialShopOpen = 290,
  kReqSpecialShopClose = 291,
  kReqOpenVending2 = 295,  // a = title
  kReqCloseVending2 = 296,
  kReqOpenBuyingStore2 = 297,  // a = title, b = money limit
  kReqCloseBuyingStore2 = 298,
  kReqVendingStep = 300,     // a = value
  kReqSwapWholeSet = 303,    // waits 10 s after the previous one
  kReqSwapOneItem = 304,     // a = the item record (const CItemData*)
  kReqWhisper = 11,          // whisper the stored chat line to a (const char* name); b: a greeting; 1 when sent
  kReqAdminActorMenu = 14,   // a = actor id (the actor menu's administrator line) or none ("/kill")
  kReqActorMenu = 24,        // a = the chosen line of the actor menu
  kReqRestart = 25,          // a = 1 back to character selection, 0 at the save point
  kReqNpcNext = 22,          // a = NPC id: the dialogue's next page
  kReqNpcChoice = 23,        // a = 1-based menu entry (-1: cancel), b = NPC id
  kReqCloseNpcWindows = 40,  // the NPC windows close and the conversation ends
  kReqChatLine = 42,         // a = command code, b = argument text (const char*), c = all three
                             // argument texts (const std::string[3]) or 0
  kReqMakeChatRoom = 43,     // a = the chat-room settings (title, password, four words)
  kReqChangeChatRoom = 44,   // a = the chat-room settings (title, password, four words)
  kReqJoinChatRoom = 45,     // a = room id, b = password text or null
  kReqChatRoomRole = 46,     // a = member name, b = role
  kReqChatRoomExpel = 47,    // a = member name
  kReqLeaveChatRoom = 48,
  kReqMakeParty = 58,          // a = party name
  kReqPartyInviteName = 59,    // a = the invited character's name (const char*)
  kReqPartyAnswer = 60,        // a = party id, b = accept
  kReqPartyLeave = 61,         // leave the party
  kReqPartyExpel = 62,         // a = the member's name (const char*)
  kReqRemovePartyMark = 64,    // a = account id: the member's minimap mark goes
  kReqWarpChoice = 74,         // a = destination text, b = skill id
  kReqNpcEnd = 89,             // a = NPC id: the dialogue's close button
  kReqNpcNumber = 99,          // a = NPC id, b = the number
  kReqPetEggChoice = 146,      // a = inventory index
  kReqPetTalk = 148,           // a = a pet talk or emotion code; -1 nothing
  kReqTamingTarget = 149,      // a = the monster's actor id
  kReqSpellChoice = 164,       // a = skill id (0: none)
  kReqNpcText = 165,           // a = NPC id, b = typed text, c = text to send or null
  kReqSpellLevelChoice = 257,  // a = skill id (0: none), b = the list's kind
  kReqCollectionDraw = 281,    // a = the window's parameter
  kReqLeaveGame = 88,          // save the per-user configuration, then leave
  kReqReviveWithItem = 251,
  kReqPartyOption = 96,          // a = option
  kReqMakePartyWith = 169,       // a, b = the two options
  kReqWhisperMenu = 101,         // a = the name the whisper window's menu acts on (const char*)
  kReqGuildInviteAnswer = 114,   // a, b = the answer's two words
  kReqGuildInvite = 115,         // a = the invited actor's id
  kReqMute = 117,                // a = account id, b = kind, c = minutes
  kReqMuteReduce = 151,          // a = minutes taken off the selected account's prohibition
  kReqMuteGive = 152,            // a = minutes of prohibition given to the selected account
  kReqAllianceInvite = 119,      // a = an actor of the other guild
  kReqGuildInviteByName = 285,   // a = the invited character's name (const char*)
  kReqGuildHostility = 125,      // a = an actor of the other guild
  kReqPetCommand = 150,          // a = the command, c = 1 to check the food first
  kReqAllianceAnswer = 120,      // a, b = the answer's two words
  kReqGuildBreakRelation = 127,  // a = guild id, b = 0 ally / 1 enemy
  kReqCoupleAnswer = 168,        // b = the answer
  kReqAdoptionAnswer = 174,      // b = the answer
  kReqSendName178 = 178,         // a = a name (24 bytes); the name is also shown as a line
  kReqSendName179 = 179,         // a = a name (24 bytes)
  kReqActorRequest180 = 180,     // a = the actor id (the actor menu)
  kReqFriendAnswer = 176,        // a, b, c = the answer's three words
  kReqFriendStep = 177,          // a, b
  kReqPartySettings = 260,       // a, b, c
  kReqPartyLeader = 261,         // a = the new leader's account id
  kReqMailTo = 267,              // a = the receiver's name (const char*): open a mail to it
  // The mail windows.
  kReqMailSend = 193,        // a = the send record (const MailSendRecord*)
  kReqMailRead = 195,        // a = mail id, b = mailbox kind
  kReqMailAttachItem = 196,  // a = inventory index, b = amount
  kReqMailDelete = 197,      // a = mail id, b = mailbox kind
  kReqMailCancel = 292,      // the compose window closes: the pending items go back
  kReqMailDetachItem = 293,  // a = inventory index, b = amount
  kReqHomunCommand = 185,    // a = the command
  kReqMercCommand = 187,     // a = the command
  kReqHomunRename = 186,     // a = the new name (const char*)
  kReqPetRename = 145,       // a = the new name (const char*)
  kReqConfigSaved = 128,     // the per-user configuration was saved
  kReqPacket01A8 = 147,      // a
  kReqPacket0246 = 194,      // a
  kReqPacket0273 = 198,      // a, b = 24 bytes (const char*)
  kReqPacket0244 = 199,      // a
  kReqPacket0279 = 247,
  kReqMakePartyNamed = 284,        // a = party name
  kReqMemorialCommand = 305,       // a = the dungeon command
  kReqGuildSkillUp = 67,           // a = skill id (a guild skill or the character's): one level up
  kReqGuildEmblemUpload = 102,     // a = bytes, b = count, c = guild id
  kReqGuildMemberPositions = 103,  // send the guild store's pending member positions
  kReqGuildPositions = 104,        // send the guild store's pending position edits
  kReqGuildMenuBits = 105,         // ask for the guild window's tab bits
  kReqGuildDisband = 106,          // a = the guild name typed (const char*)
  kReqGuildData = 107,             // a = the kind of guild data asked for (0 basic information)
  kReqGuildEmblem = 108,           // a = guild id: ask for its emblem
  kReqGuildMemberInfo = 109,       // a = account id
  kReqGuildLeave = 110,            // a = reason (const char*)
  kReqGuildExpel = 111,            // a = {guild id, account id, character id} (const int32_t[3]), b = reason
  kReqGuildCreate = 112,           // a = guild name (const char*)
  kReqUseListSkill = 113,          // a = the skill record (const CSkillData*), b = level, c = flag
  kReqGuildNotice = 118,           // a = guild id, b = subject, c = body (const char*)
  kReqGuildMemberNotice = 140,     // a = member name (const char*), b = 1 connected / 0 left
  kReqGuildMarkRemove = 172,       // a = account id: the member's minimap mark goes
  // The map input and the player's actor.
  kReqGroundMarker = 4,   // a, b = world x, z as integers: the ground marker there
  kReqHideMarker = 5,     // a: passed to the ground cursor
  kReqActorHold = 26,     // a = 1 the left button went down on an actor, 0 release it
  kReqSkillOnActor = 69,  // a = skill id, b = target id, c = level
  kReqSkillOnCell = 70,   // a = const PlayerGroundSkill*
  kReqEndAiming = 71,
  kReqStopAttack = 73,
  kReqAimedSkillUp = 93,    // a = 1
  kReqAimedSkillDown = 94,  // a = 1
  kReqSkillTargeting = 95,  // answers the skill-targeting mode
  kReqPickUp = 136,         // a = ground item id
  kReqAction = 137,         // a = action (0 attack, 2 sit, 3 stand, 7 continuous attack), b = target id
  kReqWalk = 138,           // a, b = cell
  kReqTurn = 139,           // a = body direction 0..7, b = head direction 0..2
  // Chat lines and the chat commands' requests.
  kReqPublicChat = 6,   // the typed public line
  kReqBroadcast = 7,    // a = the broadcast's kind
  kReqContactNpc = 10,  // a = NPC id: talk to it
  kReqKillAll = 15,
  kReqEmotion = 31,  // a = emotion number (once per 2.5 s)
  kReqWho = 32,
  kReqPartyChat = 66,
  kReqMemo = 75,
  kReqOnOffWord = 85,  // accepted, nothing sent
  kReqAdminText = 91,
  kReqMapMove = 92,
  kReqEmptyChat = 116,
  kReqGuildChat = 129,
  kReqResetStats = 142,
  kReqChangeMapType = 143,
  kReqHide = 144,
  kReqAdminValue = 155,
  kReqScreamLine = 166,
  kReqHeadShake = 170,
  kReqHomunStay = 190,
  kReqEquipOpen = 254,
  kReqBattleChat = 255,
  kReqRanking = 286,
  kReqClanChat = 288,
  kReqCallSetting = 289,
  kReqShortcutChanged = 253,  // a = the changed shortcut entry (0..35 the bar, 36 and 37 the extra pair)
  // Skills, status points and single-packet character requests.
  kReqSkillAim = 72,          // a = target kind (0 none, 1..5), b = the skill record (const CSkillData*), c = level
  kReqAimedSkillLevel = 97,   // answers the aimed skill's level
  kReqSkillOnCellText = 131,  // a = const PlayerGroundSkillText*
  kReqSkillShout = 86,        // a = skill id, b = the shouting actor (CGameActor*), c = target id
  kReqStatusPoints = 29,      // ask for the status points
  kReqRaiseStatus = 30,       // a = status id, b = amount
  kReqPacket012A = 80,
  kReqPacket012A2 = 132,
  kReqPacket012A3 = 133,
  kReqPacket012E = 81,
  kReqNumberText0843 = 156,  // a = number text (const char*)
  kReqNumberText0842 = 158,  // a = number text (const char*)
  kReqName01BB = 157,        // a = name (const char*)
  kReqName01BD = 159,        // a = name (const char*)
  kReqPacket01C0 = 162,
  kReqPacket023F = 192,
  kReqPacket0817 = 269,
  // The replay recorder and player.
  kReqReplayStartRecording = 273,
  kReqReplayStopRecording = 274,
  kReqReplayPlay = 275,
  kReqReplayPause = 276,
  kReqReplayToStart = 277,  // stop: back to the login mode, which opens the replay again
  kReqReplaySlower = 278,
  kReqReplayFaster = 279,
  kReqReplayToList = 280,  // leave: back to the login mode's replay list
};
