// The standard .NET reader and writer of our save files, for interop tests:
//   write-sample OUT   a fresh record made from the sample camera values
//   write-varied OUT   the varied record (values other than the defaults)
//   check-varied IN    reads IN and checks every field of the varied record
//   write-graph OUT    a richer graph (lists, maps, arrays, shared strings)
//   write-lengths N OUT / check-lengths N IN
//                      the varied record with a level order of N bytes
// The same sample values are in SavePeer.cpp.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class GraphItem {
    public string Name;
    public int Value;
}

[Serializable]
public class GraphRoot {
    public List<GraphItem> Items = new List<GraphItem>();
    public Dictionary<string, float> Prices = new Dictionary<string, float>();
    public string Shared = "shared text";
    public string SharedAgain;
    public object Boxed = 2.5;
    public int[] Numbers = new int[] { 1, -2, 3 };
    public string[] Names = new string[] { "a", null, "ü" };
    public GraphItem[] Sparse = new GraphItem[300];
    public int[,] Grid = new int[,] { { 1, 2 }, { 3, 4 } };
    public decimal Money = 12.5m;
    public char Letter = 'é';
    public long Big = -1234567890123L;
    public double Real = 0.1;
    public GraphRoot Self;
}

public static class SaveInterop {
    static GameData Sample() {
        return new GameData(1.25f, 2.5f, new float[] { 1f, -2f, 3.75f }, new float[] { 30f, 45f, 0f },
                            6.125f, new float[] { 0f, 5f, -10f }, new float[] { 0f, 1.5f, 2f }, 7.5f,
                            8.25f);
    }

    static GameData Varied() {
        GameData d = Sample();
        d.LevelNumber = 42;
        d.points = 1234.5f;
        d.Settings.Sounds = false;
        d.Settings.CameraMoveMin = 11f;
        d.Settings.CameraMoveMax = 55.5f;
        d.Settings.FreeCameraPositionOffset.X = 9.5f;
        d.Settings.TargetCameraLookSpeed = 0.1f;
        d.Settings.RemoteLevelOrder = "3,1,2 ünï";
        d.Player.Money = 777;
        d.Player.PlayerPosition = new Vector3DataType(1.1f, 2.2f, 3.3f);
        d.Player.PlayerRotation = new QuaternionDataType(0.1f, 0.2f, 0.3f, 0.9f);
        d.Player.PlayerSpeed = 4.75f;
        d.itemData.speedBasePrice = 99.5f;
        d.itemData.amountPriceMultiplier1 = 1.7f;
        d.itemData.thirdPointsStart = 31;
        return d;
    }

    // Lengths on either side of the text length prefix's byte boundaries.
    static GameData WithLength(string n) {
        GameData d = Varied();
        var text = new System.Text.StringBuilder();
        for (int i = 0; i < int.Parse(n); ++i) text.Append((char)('a' + i % 26));
        d.Settings.RemoteLevelOrder = text.ToString();
        return d;
    }

    static int failures = 0;
    static void Check(string name, object got, object want) {
        if (!object.Equals(got, want)) {
            Console.Error.WriteLine(name + ": got " + got + ", expected " + want);
            failures++;
        }
    }

    static void CheckAllFields(object got, object want, string path) {
        foreach (var field in want.GetType().GetFields()) {
            object g = field.GetValue(got), w = field.GetValue(want);
            string name = path + "." + field.Name;
            if (w != null && !(w is string) && !field.FieldType.IsPrimitive) {
                if (g == null) { Console.Error.WriteLine(name + ": missing"); failures++; continue; }
                CheckAllFields(g, w, name);
            } else {
                Check(name, g, w);
            }
        }
    }

    static int CheckRecord(string path, GameData want) {
        GameData got;
        using (var stream = File.OpenRead(path))
            got = (GameData)new BinaryFormatter().Deserialize(stream);
        CheckAllFields(got, want, "GameData");
        // The current and default vectors must be separate objects again.
        if (object.ReferenceEquals(got.Settings.FreeCameraPositionOffset,
                                   got.Settings.FreeCameraPositionOffsetDefault)) {
            Console.Error.WriteLine("vectors share one object");
            failures++;
        }
        if (failures == 0) Console.WriteLine("all fields match");
        return failures == 0 ? 0 : 1;
    }

    static GraphRoot Graph() {
        var root = new GraphRoot();
        root.SharedAgain = root.Shared;
        root.Items.Add(new GraphItem { Name = "Katana", Value = 25 });
        root.Items.Add(new GraphItem { Name = "Shield of Fire", Value = 10 });
        root.Prices["Katana"] = 25f;
        root.Prices["Shield of Fire"] = 10f;
        root.Sparse[7] = root.Items[0];
        root.Self = root;
        return root;
    }

    static void Write(object graph, string path) {
        using (var stream = File.Create(path))
            new BinaryFormatter().Serialize(stream, graph);
    }

    public static int Main(string[] args) {
        if (args.Length == 3 && args[0] == "write-lengths") { Write(WithLength(args[1]), args[2]); return 0; }
        if (args.Length == 3 && args[0] == "check-lengths") return CheckRecord(args[2], WithLength(args[1]));
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: SaveInterop.exe write-sample|write-varied|check-varied|write-graph FILE"
                                    + " | write-lengths|check-lengths N FILE");
            return 2;
        }
        switch (args[0]) {
        case "write-sample": Write(Sample(), args[1]); return 0;
        case "write-varied": Write(Varied(), args[1]); return 0;
        case "check-varied": return CheckRecord(args[1], Varied());
        case "write-graph": Write(Graph(), args[1]); return 0;
        }
        Console.Error.WriteLine("unknown command " + args[0]);
        return 2;
    }
}
